#pragma once
// Plays the menus' button click; menu buttons are wired to PlayButtonClick.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class AudioSource;
}

namespace game {

class SoundsManager : public eng::Component {
public:
    const char* typeName() const override { return "SoundsManager"; }
    static void describe(eng::Fields<SoundsManager>& f);

    // The source holding the click sound (an object of the same template, by path).
    eng::AudioSource* ButtonClick = nullptr;

    // Plays the click from its start, cutting a click still sounding.
    void PlayButtonClick();
};

} // namespace game
