#pragma once
// The sea bomb: bobs `moveDistance` up and down, a second each way, and
// explodes (sound, its base's die frames) when it is killed.
#include "engine/Component.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

namespace game {

class EnemyControllerBase;

class EnemySeaBomb : public eng::Component {
public:
    const char* typeName() const override { return "EnemySeaBomb"; }
    static void describe(eng::Fields<EnemySeaBomb>& f);

    float moveDistance = 1;  // height of the bob
    float initY = 0, moveTo = 0;
    bool started = false;    // bobbing begun
    bool stoped = false;     // explosion played

    static constexpr float kBobSeconds = 1;

    void moveUp();
    void moveDown();

    void onStart() override;
    void update() override;

private:
    EnemyControllerBase* base_ = nullptr;
    eng::TweenHandle tween_;
};

} // namespace game
