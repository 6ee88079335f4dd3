// The title screen: a tap, a click, a key or a pad button starts the first
// level; a press carried over into its first moments does not.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

// Runs the game from its start scene for `frames` frames under `inputs` and
// returns the dump (the menu appears at about frame 20).
nlohmann::json runFromTheStart(const std::string& inputs, int frames) {
    testsupport::TempDir dir("leaplands-title");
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

TEST(TitleScreen, APressStartsTheFirstLevelAndOnlyAPressDoes) {
    struct Case {
        const char* name;
        const char* inputs;
        const char* scene;  // where the run is at frame 120
    };
    const Case cases[] = {
        {"a tap", "60 touch down 0 0.5 0.5\n63 touch up 0 0.5 0.5\n", "GameScene"},
        {"a click", "60 mouse down left 640 360\n61 mouse up left 640 360\n", "GameScene"},
        {"a key", "60 down Return\n62 up Return\n", "GameScene"},
        {"a pad button", "60 pad down start\n62 pad up start\n", "GameScene"},
        {"nothing", "", "MenuScene"},
        {"a press as the menu appears", "22 down Space\n24 up Space\n", "MenuScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json d = runFromTheStart(c.inputs, 120);
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["scene"], c.scene);
        if (std::string(c.scene) == "GameScene") {
            EXPECT_EQ(d["gameManager"]["CurrentLevel"], 1);
        }
    }
}

} // namespace
