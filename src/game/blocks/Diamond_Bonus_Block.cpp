/*
 * Chains the diamond's life: a one-second rise, whose end starts both an endless bob and the
 * countdown that removes the object.
 */
#include "game/blocks/Diamond_Bonus_Block.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace game {

void Diamond_Bonus_Block::onStart() {
    eng::Tween::moveY(gameObject(), transform().position().y + 3.2f, 1).ease(eng::Ease::Linear).onComplete([this] {
        Animate();
    });
}

void Diamond_Bonus_Block::Animate() {
    const eng::Vec3 p = transform().position();
    // The path ends at the height where it began, so each restart of the loop continues without a
    // visible jump.
    eng::Tween::movePath(gameObject(), std::vector<eng::Vec3>{eng::Vec3{p.x, p.y - 0.35f, p.z}, p}, 1)
        .ease(eng::Ease::Linear)
        .loops(-1, eng::LoopMode::Restart);
    startRoutine(Disable());
}

eng::Routine Diamond_Bonus_Block::Disable() {
    co_await eng::WaitForSeconds{10};
    scene().destroy(gameObject());
}

} // namespace game
