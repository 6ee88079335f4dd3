/*
 * Keeps the marked character button and the saved choice in step. onCreate hooks a click callback
 * to each button it finds, and onEnable marks the saved choice whenever the popup is enabled. A
 * click goes through display first and is saved only if display accepts the id. clickIds_ holds
 * the callback handles that onDestroy needs to unhook them.
 */
#include "game/menu/PopupPlayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "game/core/StaticStrings.h"

namespace game {

// shownChoice is exposed for reading only: its setter discards the value.
void PopupPlayer::describe(eng::Fields<PopupPlayer>& f) {
    f.field("BtnPlayer1", &PopupPlayer::BtnPlayer1)
        .field("BtnPlayer2", &PopupPlayer::BtnPlayer2)
        .field("BtnPlayer3", &PopupPlayer::BtnPlayer3)
        .field("ImgUsePlayer1", &PopupPlayer::ImgUsePlayer1)
        .field("ImgUsePlayer2", &PopupPlayer::ImgUsePlayer2)
        .field("ImgUsePlayer3", &PopupPlayer::ImgUsePlayer3)
        .field("ImgUsedPlayer1", &PopupPlayer::ImgUsedPlayer1)
        .field("ImgUsedPlayer2", &PopupPlayer::ImgUsedPlayer2)
        .field("ImgUsedPlayer3", &PopupPlayer::ImgUsedPlayer3)
        .field("Eff", &PopupPlayer::Eff)
        .property<int>("shownChoice", &PopupPlayer::shownChoice, [](PopupPlayer&, int) {});
}

int PopupPlayer::savedChoice() { return eng::Prefs::getInt(StaticStrings::PrefsIdPlayer, kDefaultCharacter); }

// Null for an id outside 1..3 and also for a button the scene left unset, so callers check the
// result.
eng::UiImage* PopupPlayer::button(int id) const {
    return id == 1 ? BtnPlayer1 : id == 2 ? BtnPlayer2 : id == 3 ? BtnPlayer3 : nullptr;
}

void PopupPlayer::onCreate() {
    for (int id = 1; id <= kCharacters; ++id) {
        eng::UiImage* img = button(id);
        auto* b = img ? img->gameObject().getComponent<eng::UiButton>() : nullptr;
        if (!b) {
            eng::logWarning("player select: character " + std::to_string(id) + " has no button");
            continue;
        }
        // The id is captured by value, so each callback keeps its own number after the loop has
        // moved on.
        clickIds_[static_cast<size_t>(id - 1)] = b->onClick().add([this, id] { BtnPlayerOnClick(id); });
    }
}

void PopupPlayer::onDestroy() {
    for (int id = 1; id <= kCharacters; ++id) {
        int& clickId = clickIds_[static_cast<size_t>(id - 1)];
        eng::UiImage* img = button(id);
        auto* b = img ? img->gameObject().getComponent<eng::UiButton>() : nullptr;
        // A button going down with the popup takes its callbacks with it.
        if (b && clickId && !b->isBeingDestroyed()) b->onClick().remove(clickId);
        clickId = 0;
    }
}

// A saved value outside 1..3 is refused by display, which leaves the pictures and shown_ as they
// were.
void PopupPlayer::onEnable() { display(savedChoice()); }

bool PopupPlayer::display(int id) {
    if (id < 1 || id > kCharacters) return false;
    const eng::Sprite* use[] = {ImgUsePlayer1, ImgUsePlayer2, ImgUsePlayer3};
    const eng::Sprite* used[] = {ImgUsedPlayer1, ImgUsedPlayer2, ImgUsedPlayer3};
    for (int k = 1; k <= kCharacters; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        // All three are redrawn, so the previous choice gets its plain picture back without having
        // to be remembered.
        if (eng::UiImage* img = button(k)) img->setSprite(k == id ? used[i] : use[i]);
    }
    eng::UiImage* chosen = button(id);
    auto* from = chosen ? chosen->gameObject().getComponent<eng::RectTransform>() : nullptr;
    auto* eff = Eff ? Eff->getComponent<eng::RectTransform>() : nullptr;
    if (from && eff) eff->setAnchoredPosition(from->anchoredPosition());
    shown_ = id;
    return true;
}

void PopupPlayer::BtnPlayerOnClick(int id) {
    if (!display(id)) return;
    eng::Prefs::setInt(StaticStrings::PrefsIdPlayer, id);
}

} // namespace game
