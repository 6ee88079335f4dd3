#pragma once
// A pressable UI element. It drives a target graphic (by default the UiImage
// on its own object): tinted while pressed (and showing the pressed sprite,
// when set), dimmed while not interactable. A button that is not
// interactable ignores pointers; it still covers what lies below it.
// onClick runs when a pointer that went down on the button comes up on it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/UiEvents.h"

namespace eng {

class UiGraphic;

// A list of callbacks; callbacks may add or remove callbacks while it runs.
class Callbacks {
public:
    int add(std::function<void()> fn);
    void remove(int id);
    void clear();
    void invoke();
    size_t size() const;

private:
    struct Entry {
        int id;
        std::function<void()> fn;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

class UiButton : public Component, public PointerHandler {
public:
    const char* typeName() const override { return "UiButton"; }

    bool interactable() const { return interactable_; }
    void setInteractable(bool i);
    Callbacks& onClick() { return onClick_; }
    // Runs the click as if a pointer had clicked (keyboard and gamepad use this).
    void click();

    Color pressedTint() const { return pressedTint_; }
    void setPressedTint(Color c) { pressedTint_ = c; refresh(); }
    Color disabledTint() const { return disabledTint_; }
    void setDisabledTint(Color c) { disabledTint_ = c; refresh(); }
    const Sprite* pressedSprite() const { return pressedSprite_; }
    void setPressedSprite(const Sprite* s) { pressedSprite_ = s; refresh(); }
    // The graphic the button tints (default: the UiImage on this object).
    void setTargetGraphic(UiGraphic* g);
    UiGraphic* targetGraphic() const;

    // Held down by a pointer that is still over it.
    bool isPressed() const { return pressedBy_ != kNone && inside_; }

    void onCreate() override { refresh(); }
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;

private:
    static constexpr int64_t kNone = INT64_MIN;
    void refresh();
    bool interactable_ = true;
    Callbacks onClick_;
    Color pressedTint_ = Color{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint_ = Color{0.55f, 0.55f, 0.6f, 0.6f};
    const Sprite* pressedSprite_ = nullptr;
    UiGraphic* target_ = nullptr;
    bool targetSet_ = false;
    int64_t pressedBy_ = kNone;
    int64_t releasedBy_ = kNone;
    bool inside_ = false;
};

} // namespace eng
