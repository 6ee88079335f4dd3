#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

using nlohmann::json;

json runLevel1(int frames, const std::string& dir) {
    const std::string script = std::string(LEAPLANDS_FIXTURE_DIR) + "/levels/level001_pipe_run.txt";
    const std::string dump = dir + "/d" + std::to_string(frames) + ".json";
    std::string out;
    const int status = testsupport::runGame("--headless --level 1 --inputs " + script + " --frames " +
                                                std::to_string(frames) + " --user-data " + dir + "/u" +
                                                std::to_string(frames) + " --dump " + dump,
                                            &out);
    EXPECT_EQ(status, 0) << out;
    std::ifstream in(dump);
    return json::parse(in, nullptr, false);
}

} // namespace

// Level 1 played through the real input path: run, jump, stomp, squat into the pipe,
// cross the cellar and come back up. At each stage the player, the camera, the
// music and the counters are where a player would see them.
TEST(Level1Run, IntoTheCellarThroughThePipeAndBack) {
    testsupport::TempDir dir("level1-run");
    struct Stage {
        int frame;
        float playerX, cameraX;  // cameraX < 0: the camera follows the player
        const char* music;
    } stages[] = {
        {400, 54.3f, -1, "audio/music/main.ogg"},         // waiting on the stone steps
        {686, 109.6f, -1, "audio/music/main.ogg"},        // standing on the pipe
        {830, 203.0f, 202 + 31.0909f / 2, "audio/music/underground.ogg"},  // in the cellar, the view at its left end
        {1264, 152.0f, -1, "audio/music/main.ogg"},       // back up beyond the pipe
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        const json d = runLevel1(s.frame, dir.str());
        ASSERT_FALSE(d.is_discarded());
        const json& p = d["player"];
        EXPECT_FALSE(p["isDead"].get<bool>());
        EXPECT_EQ(p["lifes"], 1);
        EXPECT_NEAR(p["position"][0].get<float>(), s.playerX, 0.1f);
        EXPECT_GT(p["feetContact"].get<int>(), 0) << "standing";
        EXPECT_EQ(d["music"]["clip"], s.music);
        const float camX = d["camera"]["position"][0].get<float>();
        EXPECT_NEAR(camX, s.cameraX < 0 ? p["position"][0].get<float>() : s.cameraX, 0.05f);
        EXPECT_EQ(d["hud"]["controls"], true);
        EXPECT_EQ(d["hud"]["time"], "Time:\n" + std::to_string(p["time"].get<int>()));
        EXPECT_LT(p["time"].get<int>(), 400);
    }
    // What the run earned: the coins on the way and from the cellar's coin blocks.
    const json end = runLevel1(1264, dir.str());
    EXPECT_EQ(end["gameManager"]["coins"], 13);
    EXPECT_EQ(end["gameManager"]["score"], 650);
    EXPECT_EQ(end["hud"]["coins"], "Coins:\n13");
}
