// Clips named in object templates, and AudioSource's template fields.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioFields.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

using eng::AudioSource;

namespace {

// Parses object templates that hold an AudioSource, instantiates them in a headless engine and
// checks the clip and playback fields. Logged diverts log output into a list while it lives and
// puts the old sink back at the end. The fixture registers the audio components before a test
// parses anything, because templates name their components by type. Bad clip values fail at
// parsing with an error text, while a well-formed path to an absent file still gives a clip, just
// not a valid one.
struct Logged {
    std::vector<std::string> lines;
    Logged() {
        eng::setLogEcho(false);
        // The sink holds a pointer to this object, so the destructor must replace it before the
        // object goes away. The text is copied because a string_view does not own its characters.
        old = eng::setLogSink([this](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    ~Logged() {
        eng::setLogSink(std::move(old));
        eng::setLogEcho(true);
    }
    eng::LogSink old;
};

std::string sourceTemplate(const std::string& clipJson) {
    // The clip text is pasted in as raw JSON, so a caller supplies its own quotes and can also
    // pass null, a number or an array.
    return R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": )" + clipJson +
           R"(, "volume": 0.25, "loop": true, "playOnStart": true}]})";
}

class AudioFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::registerAudioComponents(); }
    std::optional<eng::ObjectTemplate> parse(const std::string& text) {
        // Cleared first, so that text left from an earlier parse cannot satisfy a later check.
        error.clear();
        return eng::Templates::parse(text, "speaker.json", error);
    }
    eng::Engine engine{eng::EngineConfig{.headless = true}};
    std::string error;
};

} // namespace

TEST_F(AudioFieldsTest, ASourceFromATemplateHasItsClipVolumeAndLoopAndPlaysOnStart) {
    auto t = parse(sourceTemplate(R"("audio/sfx/coin_clip.wav")"));
    ASSERT_TRUE(t) << error;
    eng::GameObject* o = t->instantiate(engine.scene());
    ASSERT_NE(o, nullptr);
    auto* s = o->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    // The very clip the audio service hands out for that path, decoded.
    EXPECT_EQ(s->clip(), engine.service<eng::Audio>().clip("audio/sfx/coin_clip.wav"));
    EXPECT_TRUE(s->clip()->valid());
    EXPECT_FLOAT_EQ(s->volume(), 0.25f);
    EXPECT_TRUE(s->loop());
    EXPECT_FALSE(s->isPlaying());
    // playOnStart takes effect in the first engine frame, not at instantiation.
    engine.frame();
    EXPECT_TRUE(s->isPlaying());
    // Written back as the path it was named by.
    EXPECT_EQ(eng::ComponentRegistry::getField(*s, "clip"), nlohmann::json("audio/sfx/coin_clip.wav"));
    s->setClip(nullptr);
    EXPECT_EQ(eng::ComponentRegistry::getField(*s, "clip"), nlohmann::json());
}

TEST_F(AudioFieldsTest, NullMeansNoClip) {
    auto t = parse(sourceTemplate("null"));
    ASSERT_TRUE(t) << error;
    auto* s = t->instantiate(engine.scene())->getComponent<AudioSource>();
    EXPECT_EQ(s->clip(), nullptr);
}

TEST_F(AudioFieldsTest, ClipValuesThatAreNotAssetPathsAreTemplateErrors) {
    for (const char* bad : {"42", R"("")", R"("../outside.wav")", R"("/etc/passwd")", R"(["audio/sfx/coin_clip.wav"])"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parse(sourceTemplate(bad)));
        EXPECT_NE(error.find("speaker.json"), std::string::npos) << error;
        EXPECT_NE(error.find("clip"), std::string::npos) << error;
    }
}

TEST_F(AudioFieldsTest, AMissingFileLoadsAsASilentClipWithOneLogLine) {
    // Capturing begins before the parse, so the line is counted whether the file is loaded while
    // parsing or while instantiating.
    Logged log;
    auto t = parse(sourceTemplate(R"("audio/sfx/no_such_clip.wav")"));
    ASSERT_TRUE(t) << error;
    auto* s = t->instantiate(engine.scene())->getComponent<AudioSource>();
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_FALSE(s->clip()->valid());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("audio/sfx/no_such_clip.wav"), std::string::npos);
}
