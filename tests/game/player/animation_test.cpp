// The frames the player shows: the chosen character's sheet, the colour row of the
// power state, and walk frames changing at walking or running pace.
#include <set>

#include "engine/SpriteRenderer.h"
#include "player_world.h"

using namespace player_test;

namespace {
const std::string& shown(PlayerWorld& w) {
    return w.pc().spriteObject->getComponent<eng::SpriteRenderer>()->sprite()->name;
}
} // namespace

TEST(PlayerFrames, CharacterAndColourChooseTheSheet) {
    struct Case {
        int id;
        const char* state;
        const char* prefix;
    };
    const Case cases[] = {{1, "", "player1/"},           {2, "", "player2/"},        {3, "", "player3/"},
                          {3, "3;1", "player3/power_"}, {1, "2;1", "player1/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        PlayerWorld w({}, [&] {
            eng::Prefs::setInt("IdPlayer", c.id);
            eng::Prefs::setString("PLAYER_STATE", c.state);
        });
        ASSERT_TRUE(w.settle());
        w.frames(3);
        EXPECT_EQ(shown(w).rfind(std::string(c.prefix) + "idle_", 0), 0u) << shown(w);
        w.press(SDL_SCANCODE_RIGHT);
        w.frames(3);
        EXPECT_EQ(shown(w).rfind(std::string(c.prefix) + "walk_", 0), 0u) << shown(w);
        w.press(SDL_SCANCODE_SPACE);
        EXPECT_EQ(shown(w), std::string(c.prefix) + "jump_0");
        w.release(SDL_SCANCODE_SPACE);
        w.release(SDL_SCANCODE_RIGHT);
        ASSERT_TRUE(w.settle());
        w.press(SDL_SCANCODE_DOWN);
        EXPECT_EQ(shown(w), std::string(c.prefix) + "squat_0");
    }
}

// Walk frames change every 0.15 s walking and every 0.05 s running (each at the
// first frame at or after its time: 3 or 4 frames at 60 a second), and the cycle
// leaves out the sheet's last frame.
TEST(PlayerFrames, WalkPace) {
    int walkChanges = 0;
    for (bool run : {false, true}) {
        SCOPED_TRACE(run ? "running" : "walking");
        MapSpec m;
        m.width = 200;
        m.ground = {{0, 16, 200, 2}};
        PlayerWorld w(m);
        ASSERT_TRUE(w.settle());
        if (run) w.press(SDL_SCANCODE_Z);
        w.press(SDL_SCANCODE_RIGHT);
        std::set<std::string> seen;
        int changes = 0;
        std::string last = shown(w);
        for (int i = 0; i < 60; ++i) {  // one second
            w.frames(1);
            if (shown(w) != last) ++changes;
            last = shown(w);
            seen.insert(last);
        }
        if (run) {
            EXPECT_GE(changes, 15);
            EXPECT_LE(changes, 20);
            EXPECT_GE(changes, 2 * walkChanges);
        } else {
            EXPECT_GE(changes, 6);
            EXPECT_LE(changes, 7);
            walkChanges = changes;
        }
        const size_t walkFrames = (*w.pc().walkSet())[0].array.size();
        EXPECT_EQ(seen.size(), walkFrames - 1);
        EXPECT_EQ(seen.count("player2/walk_" + std::to_string(walkFrames - 1)), 0u);
    }
}
