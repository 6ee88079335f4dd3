/*
 * Crumbles a block through a routine that starts when the player's feet arrive and watches a flag
 * that their leaving clears. Stand_Destroy_Block_Top relays both contacts to the block on its
 * parent. The progress is kept in currentFrame between visits, so a later routine picks up from
 * there. onStart has to choose `sprites` first, since the routine takes its frame count and its
 * pictures from that list.
 */
#include "game/blocks/Stand_Destroy_Block.h"

#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/blocks/BlockShared.h"
#include "game/core/GameManager.h"
#include "game/level/LevelLook.h"
#include "game/player/PlayerController.h"

namespace game {

void Stand_Destroy_Block::describe(eng::Fields<Stand_Destroy_Block>& f) {
    f.field("collidesWithPlayer", &Stand_Destroy_Block::collidesWithPlayer)
        .field("spriteObject", &Stand_Destroy_Block::spriteObject)
        .field("sprites", &Stand_Destroy_Block::sprites)
        .field("world1", &Stand_Destroy_Block::world1)
        .field("world2", &Stand_Destroy_Block::world2)
        .field("world3", &Stand_Destroy_Block::world3)
        .field("world4", &Stand_Destroy_Block::world4)
        .field("castle", &Stand_Destroy_Block::castle)
        .field("bonus1", &Stand_Destroy_Block::bonus1)
        .field("bonus2", &Stand_Destroy_Block::bonus2)
        .field("bonus3", &Stand_Destroy_Block::bonus3)
        .field("changeFrameDelay", &Stand_Destroy_Block::changeFrameDelay)
        .field("render", &Stand_Destroy_Block::render)
        .field("currentFrame", &Stand_Destroy_Block::currentFrame);
}

void Stand_Destroy_Block::onStart() {
    if (spriteObject) render = spriteObject->getComponent<eng::SpriteRenderer>();
    // Entry 0 is the face shown at the start, so the first frame left to show is entry 1.
    currentFrame = 1;
    // The look is picked once, from the block's x at the start; moving the block later does not
    // change its frames.
    const auto* own = listForLook(*this, lookAt(transform().position().x, GameManager::Instance()));
    if (own && !own->empty()) sprites = *own;
    if (render && !sprites.empty()) render->setSprite(sprites.front());
}

void Stand_Destroy_Block::TriggerEnter2D(eng::Collider2D& other) {
    if (other.gameObject().tag() != "PlayerFeet") return;
    collidesWithPlayer = true;
    startRoutine(updateState());
}

void Stand_Destroy_Block::TriggerExit2D(eng::Collider2D& other) {
    if (other.gameObject().tag() != "PlayerFeet") return;
    collidesWithPlayer = false;
}

// With four sprites and a delay of 0.3 s, a player who stays sees entries 1, 2 and 3 at about 0.3,
// 0.6 and 0.9 s, and the block vanishes at about 1.2 s.
eng::Routine Stand_Destroy_Block::updateState() {
    int i = currentFrame;
    const int count = static_cast<int>(sprites.size());
    while (i < count) {
        co_await eng::WaitForSeconds{changeFrameDelay};
        if (render) render->setSprite(sprites[static_cast<size_t>(i)]);
        currentFrame = i + 1;
        blocks::sound::iceBlock();
        // The flag is tested after the frame is shown and counted, so even a brief touch costs one
        // frame. Leaving at the last frame still stops the routine here; the next visit skips the
        // loop and has just the final wait left.
        if (!collidesWithPlayer) co_return;
        ++i;
    }
    // From here the flag no longer stops anything: the block goes even if the player steps off
    // during this wait.
    co_await eng::WaitForSeconds{changeFrameDelay};
    Vanish();
}

void Stand_Destroy_Block::Vanish() {
    // The feet count the contacts of what is tagged "Physics". The leave that the
    // physics still reports as the block goes must not count as well, so the block
    // drops its tag first and takes the player's count down itself.
    gameObject().setTag("Untagged");
    // A player who has already stepped off has cleared the flag, so the count is left alone.
    if (collidesWithPlayer)
        if (PlayerController* pc = GameManager::Instance().playerController) pc->DecreaseFeetContact();
    scene().destroy(gameObject());
}

void Stand_Destroy_Block_Top::describe(eng::Fields<Stand_Destroy_Block_Top>& f) {
    f.field("parent", &Stand_Destroy_Block_Top::parent);
}

void Stand_Destroy_Block_Top::onTriggerEnter(eng::Collider2D& other) {
    if (!parent) return;
    if (auto* block = parent->getComponent<Stand_Destroy_Block>()) block->TriggerEnter2D(other);
}

void Stand_Destroy_Block_Top::onTriggerExit(eng::Collider2D& other) {
    if (!parent) return;
    if (auto* block = parent->getComponent<Stand_Destroy_Block>()) block->TriggerExit2D(other);
}

} // namespace game
