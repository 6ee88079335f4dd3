#pragma once
// The swooping boss: once in view it waits 4 s, swoops left along a dip of
// 10.9375 units while travelling 21.875 to the left in 2 s, waits 4 s, swoops
// back to where it started, and so on. It turns each time a swoop is set up,
// so it faces its next way while it waits.
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Templates.h"

namespace game {

class EnemyControllerBase;

class EnemyBoss6 : public eng::Component {
public:
    const char* typeName() const override { return "EnemyBoss6"; }
    static void describe(eng::Fields<EnemyBoss6>& f);

    eng::AudioClipPtr clip;         // played at the start of each swoop
    std::vector<eng::Vec3> path1;   // the swoop to the left, from where the boss starts
    std::vector<eng::Vec3> path2;   // the same points the other way
    bool started = false;           // swooping has begun

    static constexpr float kWait = 4;
    static constexpr float kSwoop = 2;
    // The swoop's shape: offsets from the start, ending 21.875 to the left.
    static const std::vector<eng::Vec2>& swoopOffsets();

    void moveLeft();
    void moveRight();
    void PlaySound();

    void onStart() override;
    void update() override;

private:
    void swoop(const std::vector<eng::Vec3>& path, void (EnemyBoss6::*next)());
    EnemyControllerBase* base_ = nullptr;
};

} // namespace game
