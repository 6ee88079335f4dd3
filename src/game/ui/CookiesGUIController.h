#pragma once
// The cookie-consent dialog of the menu. Both of its buttons only close it (the
// read-more button opens nothing). Its texts are the scene's own.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiText;
} // namespace eng

namespace game {

class CookiesGUIController : public eng::Component {
public:
    const char* typeName() const override { return "CookiesGUIController"; }
    static void describe(eng::Fields<CookiesGUIController>& f);

    eng::UiText* TitleText = nullptr;
    eng::UiText* messageText = nullptr;
    eng::GameObject* okButton = nullptr;
    eng::GameObject* readmoreButton = nullptr;
    eng::GameObject* gui = nullptr;  // the dialog's panel

    void CloseDialog();
    void OpenBrowserAndReadMore();
};

} // namespace game
