/*
 * Builds one page of level buttons and slides the strip that carries the pages. StartGame creates
 * each page as a child of the strip and calls Init, which places the page and has InitButtons fill
 * it from the button template. The arrows go through slide, which moves the parent and not the
 * page, so the pages travel together. The pages share canSlideWorlds in the GameManager: slide
 * takes it, and the end of the tween gives it back.
 */
#include "game/menu/LevelSelectWorldView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "game/audio/SoundsManager.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/menu/LevelButton.h"
#include "game/menu/StartGame.h"

namespace game {

void LevelSelectWorldView::describe(eng::Fields<LevelSelectWorldView>& f) {
    f.field("buttonTemplate", &LevelSelectWorldView::buttonTemplate)
        .field("backgroundSprites", &LevelSelectWorldView::backgroundSprites)
        .field("BackgroundObject", &LevelSelectWorldView::BackgroundObject)
        .field("prevButton", &LevelSelectWorldView::prevButton)
        .field("nextButton", &LevelSelectWorldView::nextButton)
        .action("NextWorld", &LevelSelectWorldView::NextWorld)
        .action("PrevWorld", &LevelSelectWorldView::PrevWorld);
}

void LevelSelectWorldView::Init(int index) {
    index_ = index;
    if (BackgroundObject && !backgroundSprites.empty()) {
        // The index is held inside the list: with 3 pictures, page 5 gets index 2. Subtracting 1
        // from the size cannot wrap round, because an empty list was ruled out above.
        const size_t i = std::min(static_cast<size_t>(std::max(index, 0)), backgroundSprites.size() - 1);
        BackgroundObject->setSprite(backgroundSprites[i]);
    }
    if (auto* rt = gameObject().getComponent<eng::RectTransform>())
        rt->setAnchoredPosition({kPageWidth * static_cast<float>(index), 0});
    else
        transform().setLocalPosition({kPageWidth * static_cast<float>(index), 0, 0});
    InitButtons(index);
    if (prevButton && index == 0) prevButton->setActive(false);
    if (nextButton && index == StartGame::pageCount() - 1) nextButton->setActive(false);
}

void LevelSelectWorldView::InitButtons(int index) {
    buttons_.clear();
    for (int row = 0; row < kLevelsPerPage / kColumns; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Numbering runs on from page to page: page 1, row 2, column 3 gives 20 + 1 + 10 + 3 =
            // 34.
            const int n = kLevelsPerPage * index + 1 + kColumns * row + column;
            if (n > StaticStrings::LevelsCount) return;
            eng::GameObject* o = eng::Templates::instantiate(scene(), buttonTemplate, std::nullopt, &gameObject());
            if (!o) return;  // the template's own error was logged
            auto* button = o->getComponent<LevelButton>();
            if (!button) {
                eng::logError("menu: templates/" + buttonTemplate + ".json has no LevelButton on its root");
                scene().destroy(*o);
                return;
            }
            button->InitButton(n, buttonPosition(row, column));
            // Buttons are stored in level order without gaps, which StartGame::levelButton relies
            // on when it turns a level into an index.
            buttons_.push_back(o);
        }
    }
}

void LevelSelectWorldView::slide(float direction) {
    GameManager& gm = GameManager::Instance();
    if (!gm.canSlideWorlds) return;
    // The arrows move the strip the page lies on.
    eng::GameObject* strip = gameObject().parent();
    auto* rt = strip ? strip->getComponent<eng::RectTransform>() : nullptr;
    if (!rt) return;
    // Taken only once the strip is known to be there, because the tween's completion is what
    // releases it; an earlier return would leave the arrows dead.
    gm.canSlideWorlds = false;
    if (auto* click = scene().findComponent<SoundsManager>()) click->PlayButtonClick();
    // Pages are spaced in the strip's own units while the strip moves in its parent's, so the step
    // is scaled: at scale 0.5 one page is 400, not 800.
    const float s = strip->transform().localScale().x;
    const float x0 = rt->anchoredPosition().x;
    eng::Tween::value(*strip, x0, x0 + direction * kPageWidth * s, kSlideSeconds, [this](float v) { ApplySlide(v); })
        .ease(eng::Ease::InOutExpo)
        .onComplete([this] { enableCanSlideWorlds(); });
}

// The next page lies to the right, so the strip has to move left to bring it into view.
void LevelSelectWorldView::NextWorld() { slide(-1); }
void LevelSelectWorldView::PrevWorld() { slide(1); }

void LevelSelectWorldView::ApplySlide(float position) {
    eng::GameObject* strip = gameObject().parent();
    auto* rt = strip ? strip->getComponent<eng::RectTransform>() : nullptr;
    if (!rt) return;
    rt->setAnchoredPosition({position, rt->anchoredPosition().y});
}

void LevelSelectWorldView::enableCanSlideWorlds() { GameManager::Instance().canSlideWorlds = true; }

} // namespace game
