#include "game/level/GameBackground.h"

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

const std::vector<const eng::Sprite*>* GameBackground::pairForLevel(int n) const {
    return listForLook(*this, levelLook(n));
}

void GameBackground::apply(const std::vector<const eng::Sprite*>& pair) {
    if (pair.size() > 0) back1 = pair[0];
    if (pair.size() > 1) back2 = pair[1];
}

void GameBackground::onStart() {
    if (auto* pair = pairForLevel(GameManager::Instance().CurrentLevel)) apply(*pair);
    normalBack1 = back1;
    normalBack2 = back2;
}

void GameBackground::setBonusBackground(Enums::BonusLevelType type) {
    normalBack1 = back1;
    normalBack2 = back2;
    if (auto* pair = listForLook(*this, bonusLook(type))) apply(*pair);
}

void GameBackground::resetBackground() {
    back1 = normalBack1;
    back2 = normalBack2;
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
    // Sizes follow the pictures actually shown.
    if (sizeX == 0) sizeX = widthOf(&gameObject());
    if (sizeXSecond == 0) sizeXSecond = widthOf(secondBack);
}

void BackgroundSpriteMove::update() {
    if (eng::Time::timeScale() == 0 || !render || !gameBack) return;
    const eng::Sprite* want = isForeground ? gameBack->back1 : gameBack->back2;
    if (render->sprite() != want) render->setSprite(want);
}

void BackgroundSpriteMove::lateUpdate() {
    if (eng::Time::timeScale() == 0 || !secondBack) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const float d = cam->transform().position().x - transform().position().x;
    if (std::fabs(d) <= sizeX) return;
    const float otherX = secondBack->transform().position().x;
    transform().setX(d > 0 ? otherX + sizeXSecond - 0.0625f : otherX - sizeXSecond + 0.0625f);
}

} // namespace game
