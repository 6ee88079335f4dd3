/*
 * Runs the bounce as a routine that the player's feet start. The trigger callbacks keep collides
 * up to date while the routine steps through the sprites, lowering the collider and a player on
 * it. After the last step the routine reads collides to decide whether to launch, then puts the
 * collider back at the offset saved in onStart.
 */
#include "game/platforms/Trampoline.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

namespace game {

void Trampoline::describe(eng::Fields<Trampoline>& f) {
    f.field("sprites", &Trampoline::sprites)
        .field("launches", &Trampoline::launches)
        .property<bool>("started", &Trampoline::isStarted, [](Trampoline&, bool) {})
        .property<bool>("collides", &Trampoline::playerOnIt, [](Trampoline&, bool) {});
}

void Trampoline::onStart() {
    coll = gameObject().getComponent<eng::BoxCollider2D>();
    render = gameObject().getComponentInChildren<eng::SpriteRenderer>();
    if (coll) initOffset = coll->offset();
}

void Trampoline::onTriggerEnter(eng::Collider2D& other) {
    if (!platforms::isPlayerFeet(other)) return;
    feet_.enter();
    const PlayerController* pc = GameManager::Instance().playerController;
    // A landing during a bounce joins the running one instead of starting a second, and a dead
    // player starts none.
    if (!started && !(pc && pc->GetDead())) startRoutine(start());
    collides = true;
}

void Trampoline::onTriggerExit(eng::Collider2D& other) {
    if (!platforms::isPlayerFeet(other)) return;
    // Only the exit that ends the last overlap clears the flag; leaving one of two overlapped
    // colliders does not.
    if (feet_.exit()) collides = false;
}

eng::Routine Trampoline::start() {
    if (GameMusicManager* m = GameManager::Instance().MusicManager) m->PlayTrampoline1Sound();
    started = true;
    // Sprite 0 is the rest pose, so four sprites give three compression steps.
    for (size_t i = 1; i < sprites.size(); ++i) {
        co_await eng::WaitForSeconds{time};
        if (render) render->setSprite(sprites[i]);
        moveColliders();
    }
    co_await eng::WaitForSeconds{time};
    if (render && !sprites.empty()) render->setSprite(sprites[0]);
    started = false;
    // Measured before the offset is reset below: three steps of 0.3 give a rise of 0.9.
    const float rise = coll ? initOffset.y - coll->offset().y : 0;
    if (collides) {
        GameManager& gm = GameManager::Instance();
        if (auto* body = gm.player ? gm.player->getComponent<eng::Rigidbody2D>() : nullptr) {
            body->setVelocity({0, kLaunchSpeed});
            ++launches;
            if (GameMusicManager* m = gm.MusicManager) m->PlayTrampoline2Sound();
            // The surface springs back up under the player's feet: the player goes
            // up with it rather than being left inside it.
            gm.player->transform().translate({0, rise, 0});
        }
    }
    // Done whether or not anyone was launched, so the next bounce starts from the rest height.
    if (coll) coll->setOffset(initOffset);
}

void Trampoline::moveColliders() {
    if (!started || !coll) return;
    coll->setOffset(coll->offset() - eng::Vec2{0, kStepDown});
    if (collides)
        if (eng::GameObject* p = GameManager::Instance().player) p->transform().translate({0, -kStepDown, 0});
}

} // namespace game
