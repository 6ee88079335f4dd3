#pragma once
// The character choice of the menu: three characters, all free. The chosen one
// is saved as "IdPlayer" (1, 2 or 3; 2 for a player who never chose) and the
// next level builds it. The popup marks the choice with the highlight effect
// and the chosen-state picture on its button; the other two show their plain
// pictures.
//
// The three buttons are wired here, to BtnPlayerOnClick with 1, 2 and 3, so the
// scene only names them. Showing the popup refreshes it from the saved choice.
#include <array>

#include "engine/Component.h"
#include "engine/EngineComponents.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiImage;
struct Sprite;
} // namespace eng

namespace game {

class PopupPlayer : public eng::Component {
public:
    static constexpr int kCharacters = 3;
    static constexpr int kDefaultCharacter = 2;

    const char* typeName() const override { return "PopupPlayer"; }
    static void describe(eng::Fields<PopupPlayer>& f);

    eng::UiImage* BtnPlayer1 = nullptr;  // the three character buttons (each a UiImage with a UiButton)
    eng::UiImage* BtnPlayer2 = nullptr;
    eng::UiImage* BtnPlayer3 = nullptr;
    const eng::Sprite* ImgUsePlayer1 = nullptr;  // a button's picture while its character is not chosen
    const eng::Sprite* ImgUsePlayer2 = nullptr;
    const eng::Sprite* ImgUsePlayer3 = nullptr;
    const eng::Sprite* ImgUsedPlayer1 = nullptr;  // ...and while it is
    const eng::Sprite* ImgUsedPlayer2 = nullptr;
    const eng::Sprite* ImgUsedPlayer3 = nullptr;
    eng::GameObject* Eff = nullptr;  // the highlight, moved onto the chosen button (a sibling of the buttons)

    // Chooses character `id` (1..3) and saves it; any other id does nothing.
    void BtnPlayerOnClick(int id);
    // The character the next level builds: the saved choice, 2 when there is none.
    static int savedChoice();
    // The character the popup marks (0 before it was shown with a valid choice).
    int shownChoice() const { return shown_; }

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    // Marks `id` as chosen; false (nothing changed) for an id outside 1..3.
    bool display(int id);
    eng::UiImage* button(int id) const;
    std::array<int, kCharacters> clickIds_{};
    int shown_ = 0;
};

} // namespace game
