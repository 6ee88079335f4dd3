/*
 * Holds the current pair of background pictures and keeps the strips that show them beside the
 * camera. GameBackground picks the pair from the level's look, or the bonus area's, and tells its
 * registered copies of each change. Every copy also compares its picture with the pair in update,
 * so a change missed while time stood still is picked up later. In lateUpdate two copies of a
 * layer take turns jumping past each other as the camera moves.
 */
#include "game/level/GameBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/level/LevelLook.h"

namespace game {

void GameBackground::describe(eng::Fields<GameBackground>& f) {
    f.field("world1", &GameBackground::world1)
        .field("world2", &GameBackground::world2)
        .field("world3", &GameBackground::world3)
        .field("world4", &GameBackground::world4)
        .field("castle", &GameBackground::castle)
        .field("bonus1", &GameBackground::bonus1)
        .field("bonus2", &GameBackground::bonus2)
        .field("bonus3", &GameBackground::bonus3)
        .field("back1", &GameBackground::back1)
        .field("back2", &GameBackground::back2);
}

// The result points into this object's own lists, so it is good only as long as they are.
const std::vector<const eng::Sprite*>* GameBackground::pairForLevel(int n) const {
    return listForLook(*this, levelLook(n));
}

void GameBackground::apply(const std::vector<const eng::Sprite*>& pair) {
    // A list with fewer than two entries leaves the remaining picture as it was.
    if (pair.size() > 0) back1 = pair[0];
    if (pair.size() > 1) back2 = pair[1];
    changed();
}

void GameBackground::addCopy(BackgroundSpriteMove* copy) {
    if (std::find(copies_.begin(), copies_.end(), copy) == copies_.end()) copies_.push_back(copy);
}

void GameBackground::removeCopy(BackgroundSpriteMove* copy) { std::erase(copies_, copy); }

void GameBackground::changed() {
    for (BackgroundSpriteMove* copy : copies_) copy->showCurrent();
}

void GameBackground::onStart() {
    if (auto* pair = pairForLevel(GameManager::Instance().CurrentLevel)) apply(*pair);
    // Saved here too, so resetBackground has a pair to return to before any bonus area was
    // entered.
    normalBack1 = back1;
    normalBack2 = back2;
}

void GameBackground::setBonusBackground(Enums::BonusLevelType type) {
    // What is showing now becomes the normal pair, so a call needs a resetBackground before the
    // next one; otherwise bonus pictures would be saved as normal.
    normalBack1 = back1;
    normalBack2 = back2;
    if (auto* pair = listForLook(*this, bonusLook(type))) apply(*pair);
}

void GameBackground::resetBackground() {
    back1 = normalBack1;
    back2 = normalBack2;
    changed();
}

void GameBackground::SetSprites(const std::vector<const eng::Sprite*>& sprites) { apply(sprites); }

// ------------------------------------------------------------ BackgroundSpriteMove

void BackgroundSpriteMove::describe(eng::Fields<BackgroundSpriteMove>& f) {
    f.field("secondBack", &BackgroundSpriteMove::secondBack)
        .field("BackgroundObject", &BackgroundSpriteMove::BackgroundObject)
        .field("isForeground", &BackgroundSpriteMove::isForeground);
}

float BackgroundSpriteMove::widthOf(eng::GameObject* o) {
    if (!o) return 0;
    auto* r = o->getComponent<eng::SpriteRenderer>();
    if (!r || !r->sprite()) return 0;
    return r->sprite()->worldSize().x * o->transform().localScale().x;
}

void BackgroundSpriteMove::onCreate() {
    sizeX = widthOf(&gameObject());
    sizeXSecond = widthOf(secondBack);
}

void BackgroundSpriteMove::onStart() {
    render = gameObject().getComponent<eng::SpriteRenderer>();
    gameBack = BackgroundObject ? BackgroundObject->getComponent<GameBackground>() : nullptr;
    if (render && gameBack) render->setSprite(isForeground ? gameBack->back1 : gameBack->back2);
    if (gameBack) gameBack->addCopy(this);
    // Sizes follow the pictures actually shown.
    if (sizeX == 0) sizeX = widthOf(&gameObject());
    // Only a width that onCreate found to be 0 is measured here; one already known is kept.
    if (sizeXSecond == 0) sizeXSecond = widthOf(secondBack);
}

void BackgroundSpriteMove::update() { showCurrent(); }

void BackgroundSpriteMove::showCurrent() {
    if (eng::Time::timeScale() == 0 || !render || !gameBack) return;
    const eng::Sprite* want = isForeground ? gameBack->back1 : gameBack->back2;
    if (render->sprite() != want) render->setSprite(want);
}

void BackgroundSpriteMove::onDestroy() {
    // The background holds plain pointers to its copies, so a copy must leave the list before it
    // goes, or changed() would call a dead one.
    if (gameBack) gameBack->removeCopy(this);
    gameBack = nullptr;
}

void BackgroundSpriteMove::lateUpdate() {
    if (eng::Time::timeScale() == 0) return;
    leapfrog();
}

bool BackgroundSpriteMove::leapfrog() {
    if (!secondBack) return false;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    const float d = cam->transform().position().x - transform().position().x;
    if (std::fabs(d) <= sizeX) return false;
    const float otherX = secondBack->transform().position().x;
    // With both widths 32, this copy at 0, the other at 32 and the camera at 33, it moves to 32 +
    // 32 - 0.0625 = 63.9375. The small overlap keeps a seam from opening between the two.
    transform().setX(d > 0 ? otherX + sizeXSecond - 0.0625f : otherX - sizeXSecond + 0.0625f);
    return true;
}

void BackgroundSpriteMove::catchUp() {
    BackgroundSpriteMove* other = secondBack ? secondBack->getComponent<BackgroundSpriteMove>() : nullptr;
    // Each step brings one copy past the other, a width nearer the camera; a
    // jump across a whole map takes a handful.
    for (int i = 0; i < 64; ++i) {
        // Both copies must be tried in each round, since a move by one changes where the other
        // lands. The cap of 64 ends the loop even if they never settle.
        const bool moved = leapfrog();
        const bool otherMoved = other && other->leapfrog();
        if (!moved && !otherMoved) break;
    }
}

} // namespace game
