// Sprite atlases: reading the JSON format, and failing cleanly on bad files.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "render_support.h"

using namespace eng;
using namespace rendertest;

// Each test starts a headless engine and asks its Graphics service, or SpriteAtlas::parse
// directly, for sprite sheets, then checks the frames, pointers or log lines that come back.
// Repeated lookups must return the same pointer, which shows that a sheet is loaded once. Failures
// come on two levels: a bad frame is dropped while its sheet still loads, and a bad sheet gives a
// null atlas, with later sprite lookups returning a sprite marked missing.
TEST(SpriteAtlas, ReadsFramesPivotsAndScale) {
    Engine engine(headlessConfig(64, 64));
    auto& g = engine.service<Graphics>();
    SpriteAtlas* a = g.atlas("blocks");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "blocks");
    EXPECT_EQ(a->size(), 8u);
    EXPECT_FLOAT_EQ(a->pixelsPerUnit(), 16);
    EXPECT_EQ(a->texture().width, 64);
    EXPECT_EQ(a->texture().height, 16);

    const Sprite* corner = a->frame("quad_corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->pivot, (Vec2{0, 0}));
    EXPECT_EQ(corner->rect, (PixelRect{0, 0, 16, 16}));
    const Sprite* panel = a->frame("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pivot, (Vec2{0.5f, 0.5f}));  // the default
    EXPECT_EQ(panel->rect, (PixelRect{32, 0, 16, 16}));
    // A 16 by 16 pixel rectangle at 16 pixels per unit covers one world unit each way.
    EXPECT_EQ(panel->worldSize(), (Vec2{1, 1}));
    EXPECT_EQ(panel->name, "blocks/panel");
    EXPECT_FALSE(panel->missing);

    // Sheets and textures load once.
    EXPECT_EQ(g.atlas("blocks"), a);
    EXPECT_EQ(g.sprite("blocks", "panel"), panel);
    EXPECT_EQ(g.sprite("blocks/panel"), panel);
    EXPECT_EQ(g.texture("sprites/blocks.png"), &a->texture());

    // Animation frames run up to the first gap.
    const auto run = a->sequence("run");
    ASSERT_EQ(run.size(), 2u);
    // Sequence frames are named with the prefix, an underscore and a number, so the second one
    // here is run_1.
    EXPECT_EQ(run[1], a->frame("run_1"));
    EXPECT_TRUE(a->sequence("jump").empty());
}

TEST(SpriteAtlas, SingleFrameSheetIsNamedAlone) {
    Engine engine(headlessConfig(64, 64));
    auto& g = engine.service<Graphics>();
    // The sheet's own name contains a slash. Since it holds a single frame, the sheet name alone
    // is enough, and the longer spellings below must give the same pointer.
    const Sprite* sky = g.sprite("backgrounds/sky");
    ASSERT_FALSE(sky->missing);
    EXPECT_EQ(sky->rect, (PixelRect{0, 0, 32, 16}));
    EXPECT_EQ(g.sprite("backgrounds/sky", "sky"), sky);
    EXPECT_EQ(g.sprite("backgrounds/sky/sky"), sky);
    // Capturing starts here so that the count covers the ambiguous lookup alone.
    LogCapture log;
    EXPECT_TRUE(g.sprite("blocks")->missing);  // eight frames: which one?
    EXPECT_EQ(log.count("name one"), 1);
}

TEST(SpriteAtlas, BadFramesAreLeftOutOneLineEach) {
    LogCapture log;
    Engine engine(headlessConfig(64, 64));
    auto& g = engine.service<Graphics>();
    SpriteAtlas* a = g.atlas("partial");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->frameNames(), std::vector<std::string>{"good"});
    EXPECT_EQ(log.count("sprites/partial.json: frame \"too_wide\": rectangle 60,0 16x16 does not fit"), 1);
    EXPECT_EQ(log.count("frame \"no_height\": x, y, w and h"), 1);
    EXPECT_EQ(log.count("frame \"text_pivot\": pivotX and pivotY"), 1);
    // Three bad frames give three lines; the good frame and the sheet itself log nothing.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(SpriteAtlas, UnreadableSheetsFailCleanly) {
    struct Case {
        const char* sheet;
        const char* message;
    };
    const Case cases[] = {
        {"broken", "sprites/broken.json: malformed JSON at byte"},
        {"no_image", "sprites/not_there.png: image file cannot be read"},
        {"escape", "sprites/escape.json: image \"../../../outside.png\" is outside the asset folder"},
        {"absent", "sprites/absent.json: atlas file cannot be read"},
        {"../../etc/passwd", "is outside the asset folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // The capture is made before the engine, so lines from the engine's start count towards
        // the total as well, and it is destroyed after the engine.
        LogCapture log;
        Engine engine(headlessConfig(64, 64));
        auto& g = engine.service<Graphics>();
        EXPECT_EQ(g.atlas(c.sheet), nullptr);
        EXPECT_EQ(log.count(c.message), 1) << (log.lines.empty() ? "" : log.lines.front());
        EXPECT_EQ(log.lines.size(), 1u);
        // Later lookups give the marker without repeating the complaint.
        EXPECT_TRUE(g.sprite(c.sheet, "anything")->missing);
        // The failed load is remembered: asking again gives null, and the line count stays at one.
        EXPECT_EQ(g.atlas(c.sheet), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(SpriteAtlas, ParseRejectsWrongShapes) {
    Engine engine(headlessConfig(64, 64));
    auto& g = engine.service<Graphics>();
    struct Case {
        const char* json;
        // Null marks a case where the sheet loads but its frame "a" is dropped.
        const char* message;
    };
    const Case cases[] = {
        {"[1, 2]", "an atlas must be a JSON object"},
        {R"({"frames": {}})", "\"image\" must name"},
        {R"({"image": "blocks.png", "frames": []})", "\"frames\" must be an object"},
        {R"({"image": "blocks.png", "pixelsPerUnit": 0, "frames": {}})", "\"pixelsPerUnit\" must be a positive"},
        {R"({"image": "blocks.png", "frames": {"a": 5}})", nullptr},
        {R"({"image": "blocks.png", "frames": {"a": {"x": 0.5, "y": 0, "w": 4, "h": 4}}})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        auto a = SpriteAtlas::parse(g, c.json, "sprites/inline.json");
        if (c.message) {
            EXPECT_EQ(a, nullptr);
            EXPECT_EQ(log.count(c.message), 1);
        } else {
            // The sheet loads without the bad frame.
            ASSERT_NE(a, nullptr);
            // One case has a number in place of the frame object, the other a fractional x; both
            // cost the frame and not the sheet.
            EXPECT_EQ(a->size(), 0u);
            EXPECT_EQ(log.count("frame \"a\""), 1);
        }
    }
}
