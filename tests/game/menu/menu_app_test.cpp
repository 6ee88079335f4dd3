// The whole app from its start scene: the menu arrives, and a player gets
// from it into the first level with a pointer, a keyboard or a gamepad.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

// Runs the game from its start scene for `frames` frames under `inputs` and
// returns the dump (the menu appears at about frame 20).
nlohmann::json runFromTheStart(const std::string& inputs, int frames) {
    testsupport::TempDir dir("leaplands-menu-app");
    std::ofstream(dir / "in.txt") << inputs;
    std::string out;
    const int rc = testsupport::runGame("--headless --frames " + std::to_string(frames) + " --inputs " +
                                            (dir / "in.txt") + " --user-data " + dir.str() + " --dump " +
                                            (dir / "dump.json"),
                                        &out);
    EXPECT_EQ(rc, 0) << out;
    std::ifstream in(dir / "dump.json");
    return in ? nlohmann::json::parse(in) : nlohmann::json();
}

TEST(MenuApp, PlayThenLevelOneStartsTheFirstLevelWithEveryKindOfInput) {
    struct Case {
        const char* name;
        const char* inputs;
        const char* scene;  // where the run is at frame 140
    };
    // At 1280 x 720 Play is at (640, 400) and level 1's button at (453, 256).
    const Case cases[] = {
        {"clicks", "60 mouse down left 640 400\n61 mouse up left 640 400\n"
                   "90 mouse down left 453 256\n91 mouse up left 453 256\n", "GameScene"},
        {"taps", "60 touch down 0 0.5 0.556\n62 touch up 0 0.5 0.556\n"
                 "90 touch down 1 0.354 0.356\n92 touch up 1 0.354 0.356\n", "GameScene"},
        {"enter twice", "60 down Return\n61 up Return\n90 down Return\n91 up Return\n", "GameScene"},
        {"the pad's south button twice", "60 pad down a\n61 pad up a\n90 pad down a\n91 pad up a\n", "GameScene"},
        {"play only", "60 down Return\n61 up Return\n", "MenuScene"},
        {"a press that misses every button", "60 mouse down left 900 200\n61 mouse up left 900 200\n", "MenuScene"},
        {"nothing", "", "MenuScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json d = runFromTheStart(c.inputs, 140);
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["scene"], c.scene);
        if (std::string(c.scene) == "GameScene") {
            EXPECT_EQ(d["gameManager"]["CurrentLevel"], 1);
        }
    }
}

} // namespace
