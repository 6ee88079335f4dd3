#pragma once
// A cannon ball: flies left at 10 units a second with a bang when it is fired
// in view, and goes away as soon as it is out of sight (from its second frame
// on).
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class EnemyCannonBall : public eng::Component {
public:
    const char* typeName() const override { return "EnemyCannonBall"; }
    static void describe(eng::Fields<EnemyCannonBall>& f);

    eng::AudioClipPtr audioClip;  // played when the ball is created in view
    bool started = false;         // one frame has passed

    static constexpr float kSpeed = 10;

    void onStart() override;
    void update() override;

private:
    eng::SpriteRenderer* render_ = nullptr;
};

} // namespace game
