// Moving bodies are drawn at each frame's own time between two physics steps,
// and drawing leaves everything the game sees as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/DrawPoses.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "render_support.h"

using namespace eng;

namespace {

struct Mover {
    Engine engine;
    GameObject& body;
    Rigidbody2D& rb;
    std::vector<float> drawnX;  // the body's x as each frame drew it
    std::vector<float> gameX;   // and as the game had it after that frame
    std::vector<float> bodyX;   // and where the physics had it

    explicit Mover(double frameSeconds, bool draw = true)
        : engine([&] {
              auto c = rendertest::headlessConfig(64, 64);
              c.virtualFrameSeconds = frameSeconds;
              return c;
          }()),
          body(engine.scene().createObject("mover")),
          rb(body.addComponent<Rigidbody2D>()) {
        engine.service<Graphics>().setRenderEveryFrame(draw);
        auto& cam = engine.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        body.addComponent<BoxCollider2D>(Vec2{1, 1});
        rb.setGravityScale(0);
        rb.setVelocity({6, 0});
        // A follower runs after the bodies are placed: it sees what the draw shows.
        engine.scene().system<DrawPoses>().follow(this, [this](DrawPoses&) {
            drawnX.push_back(body.transform().position().x);
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.frame();
            gameX.push_back(body.transform().position().x);
            bodyX.push_back(rb.position().x);
        }
    }
};

// Puts its object at x once, in the frame's late update (after the physics).
class MoveLate : public Component {
public:
    float toX = 0;
    void lateUpdate() override {
        if (done_) return;
        done_ = true;
        transform().setX(toX);
    }

private:
    bool done_ = false;
};

} // namespace

TEST(DrawPoses, ASteadyBodyIsDrawnMovingTheSameEveryFrameAtAnyFrameRate) {
    for (const double fps : {60.0, 75.0, 120.0, 144.0, 30.0}) {
        SCOPED_TRACE(fps);
        Mover m(1.0 / fps);
        m.frames(3 + static_cast<int>(fps));  // a second and a bit
        const float perFrame = static_cast<float>(6 / fps);
        ASSERT_EQ(m.drawnX.size(), m.gameX.size());
        int gameStalls = 0;
        // Once two steps are behind it, every draw is on the line between them.
        for (size_t i = static_cast<size_t>(std::ceil(0.06 * fps)) + 1; i < m.drawnX.size(); ++i) {
            EXPECT_NEAR(m.drawnX[i] - m.drawnX[i - 1], perFrame, 1e-3f) << "frame " << i;
            gameStalls += m.gameX[i] == m.gameX[i - 1];
            // The game's object stays where the physics put it.
            EXPECT_FLOAT_EQ(m.gameX[i], m.bodyX[i]) << "frame " << i;
        }
        // What the draw smooths over: at 60 frames a second one frame in six has no step.
        if (fps == 60.0) {
            EXPECT_GE(gameStalls, 8);
        }
        // Never ahead of the physics, never more than one step behind it.
        EXPECT_LE(m.drawnX.back(), m.gameX.back());
        EXPECT_GE(m.drawnX.back(), m.gameX.back() - 6 * Time::kFixedDeltaTime - 1e-4f);
    }
}

TEST(DrawPoses, AJumpIsDrawnWhereItLandsAndAMoveSinceTheStepWhereTheObjectIs) {
    Mover m(1.0 / 60);
    m.frames(20);
    // A teleport inside the physics (a pipe, a bonus area): far in one step.
    m.rb.setPosition({50, 0});
    m.frames(3);
    for (size_t i = m.drawnX.size() - 3; i < m.drawnX.size(); ++i) EXPECT_GE(m.drawnX[i], 50) << "frame " << i;
    // A move by the game after the frame's step is drawn as it is.
    m.body.addComponent<MoveLate>().toX = 80;
    m.frames(1);
    EXPECT_FLOAT_EQ(m.drawnX.back(), 80);
    EXPECT_FLOAT_EQ(m.gameX.back(), 80);
}

TEST(DrawPoses, DrawingChangesNothingTheGameSees) {
    // The same fall onto the ground and bounces, drawn every frame and never.
    auto run = [](bool draw) {
        Mover m(1.0 / 60, draw);
        m.rb.setGravityScale(1);
        m.rb.setVelocity({2, 3});
        auto& ground = m.engine.scene().createObject("ground");
        ground.transform().setPosition(Vec2{0, -4});
        ground.addComponent<BoxCollider2D>(Vec2{40, 1});
        std::vector<float> seen;
        for (int i = 0; i < 150; ++i) {
            m.engine.frame();
            const Transform& t = m.body.transform();
            seen.insert(seen.end(), {t.position().x, t.position().y, t.rotation(), m.rb.velocity().y,
                                     static_cast<float>(t.version())});
        }
        return std::pair{seen, m.drawnX.size()};
    };
    const auto [drawn, draws] = run(true);
    const auto [plain, none] = run(false);
    EXPECT_EQ(draws, 150u);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(drawn, plain);
}
