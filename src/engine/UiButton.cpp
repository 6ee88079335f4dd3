/*
 * Turns pointer events into clicks and keeps the target graphic's look in step. A press stores the
 * pointer's id, its release moves that id to releasedBy_, and the click handler accepts only that
 * id, so the release must arrive before the click. Changes to the press or interactable state end
 * in refresh(), which works out tint and sprite afresh.
 */
#include "engine/UiButton.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/UiImage.h"

namespace eng {

int Callbacks::add(std::function<void()> fn) {
    entries_.push_back({nextId_, std::move(fn)});
    // Ids count up from 1 and are not reused after a removal, so an old id matches nothing.
    return nextId_++;
}

void Callbacks::remove(int id) {
    for (auto& e : entries_)
        if (e.id == id) e.fn = nullptr;  // emptied now, dropped when no call is running
    // Erasing during invoke() would shift entries under its index: with entry 0 gone at i = 0, the
    // next one would be skipped.
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
}

void Callbacks::clear() {
    for (auto& e : entries_) e.fn = nullptr;
    if (depth_ == 0) entries_.clear();
}

void Callbacks::invoke() {
    ++depth_;
    const size_t n = entries_.size();  // callbacks added now wait for the next call
    for (size_t i = 0; i < n && i < entries_.size(); ++i)
        if (entries_[i].fn) {
            auto fn = entries_[i].fn;  // the entry may go while it runs
            fn();
        }
    // In nested calls only the outermost one sweeps.
    if (--depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
}

size_t Callbacks::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.fn); }));
}

void UiButton::setInteractable(bool i) {
    if (interactable_ == i) return;
    interactable_ = i;
    // Forgets the press, so that pointer's later release no longer leads to a click.
    if (!i) pressedBy_ = kNone;
    refresh();
}

void UiButton::click() {
    if (interactable_ && isActiveAndEnabled()) onClick_.invoke();
}

void UiButton::setTargetGraphic(UiGraphic* g) {
    if (UiGraphic* old = targetGraphic()) old->setTint(Color::white());
    target_ = g;
    // Tells an explicit null, meaning no graphic, from the default UiImage lookup.
    targetSet_ = true;
    refresh();
}

UiGraphic* UiButton::targetGraphic() const { return targetSet_ ? target_ : gameObject().getComponent<UiImage>(); }

void UiButton::refresh() {
    UiGraphic* g = targetGraphic();
    if (!g) return;
    const bool pressed = interactable_ && isPressed();
    g->setTint(!interactable_ ? disabledTint_ : pressed ? pressedTint_ : Color::white());
    if (auto* img = dynamic_cast<UiImage*>(g)) img->setOverrideSprite(pressed ? pressedSprite_ : nullptr);
}

void UiButton::onDisable() {
    pressedBy_ = kNone;
    inside_ = false;
    refresh();
}

void UiButton::onPointerDown(const PointerEvent& e) {
    if (!interactable_ || pressedBy_ != kNone) return;
    pressedBy_ = e.pointerId;
    inside_ = true;
    refresh();
}

void UiButton::onPointerUp(const PointerEvent& e) {
    if (e.pointerId != pressedBy_) return;
    pressedBy_ = kNone;
    releasedBy_ = e.pointerId;
    refresh();
}

void UiButton::onPointerEnter(const PointerEvent& e) {
    if (e.pointerId == pressedBy_) {
        inside_ = true;
        refresh();
    }
}

void UiButton::onPointerExit(const PointerEvent& e) {
    if (e.pointerId == pressedBy_) {
        // pressedBy_ stays set, so sliding back in shows the press again.
        inside_ = false;
        refresh();
    }
}

void UiButton::onPointerClick(const PointerEvent& e) {
    // Only the pointer that pressed the button clicks it.
    if (!interactable_ || e.pointerId != releasedBy_) return;
    // Cleared before the callbacks run, so one release gives at most one click.
    releasedBy_ = kNone;
    onClick_.invoke();
}

} // namespace eng
