#pragma once
// One world page of the level select: its background picture, its twenty
// level buttons in four rows of five, and the arrows that slide the strip
// holding the pages one page to either side.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/EngineComponents.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiImage;
struct Sprite;
} // namespace eng

namespace game {

class LevelSelectWorldView : public eng::Component {
public:
    const char* typeName() const override { return "LevelSelectWorldView"; }
    static void describe(eng::Fields<LevelSelectWorldView>& f);

    static constexpr int kLevelsPerPage = 20;
    static constexpr int kColumns = 5;
    static constexpr float kPageWidth = 800;     // page spacing on the strip
    static constexpr float kSlideSeconds = 0.4f;
    // Where the button of a row (top first) and column (left first) sits on its page.
    static eng::Vec2 buttonPosition(int row, int column) { return {-170.f + 85.f * column, 127.5f - 85.f * row}; }

    std::string buttonTemplate = "level_button";
    std::vector<const eng::Sprite*> backgroundSprites;  // by page index; the last one repeats
    eng::UiImage* BackgroundObject = nullptr;
    eng::GameObject* prevButton = nullptr;
    eng::GameObject* nextButton = nullptr;

    void Init(int index);
    void InitButtons(int index);
    void NextWorld();
    void PrevWorld();
    void ApplySlide(float position);
    void enableCanSlideWorlds();

    int index() const { return index_; }
    const std::vector<eng::GameObject*>& buttons() const { return buttons_; }

private:
    void slide(float direction);
    int index_ = 0;
    std::vector<eng::GameObject*> buttons_;
};

} // namespace game
