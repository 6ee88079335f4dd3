#pragma once
// Small helpers the enemy kinds, hazards and projectiles share: the camera's
// numbers, the player, the stricter view test of projectiles, sounds through
// the game scene's music manager, and linear one-axis moves.
#include <cmath>
#include <functional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/audio/GameMusicManager.h"
#include "game/core/GameManager.h"

namespace game::enemyKinds {

// The main camera's half view height (9 when the scene has no camera).
inline float cameraHalfHeight() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->orthographicSize() : 9.f;
}
inline float cameraX() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->transform().position().x : 0.f;
}
// The view test of projectiles and the ghost: strictly inside 0.55 camera widths.
inline bool inViewStrict(float x) {
    return std::fabs(cameraX() - x) < 0.55f * GameManager::Instance().cameraWidth;
}
inline eng::GameObject* player() { return GameManager::Instance().player; }

// Plays an effect through the scene's music manager; silent without one.
inline void withMusic(const std::function<void(GameMusicManager&)>& f) {
    if (GameMusicManager* m = GameManager::Instance().MusicManager) f(*m);
}

// The picture of an enemy: the first sprite renderer on the object or below it.
inline eng::SpriteRenderer* spriteOf(const eng::GameObject& o) {
    return o.getComponentInChildren<eng::SpriteRenderer>(true);
}

// A linear tween of the object's y (or x) alone, with an optional start delay
// and the step to run when it ends.
inline eng::TweenHandle moveY(eng::GameObject& o, float y, float seconds, float delay, std::function<void()> then) {
    eng::TweenHandle h = eng::Tween::moveY(o, y, seconds).ease(eng::Ease::Linear);
    if (delay > 0) h.delay(delay);
    if (then) h.onComplete(std::move(then));
    return h;
}
inline eng::TweenHandle moveX(eng::GameObject& o, float x, float seconds, std::function<void()> then) {
    eng::TweenHandle h = eng::Tween::moveX(o, x, seconds).ease(eng::Ease::Linear);
    if (then) h.onComplete(std::move(then));
    return h;
}

} // namespace game::enemyKinds
