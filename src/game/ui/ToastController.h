#pragma once
// A short message that rises a little over the screen, fades in, stays a moment,
// fades out and then removes itself. Whoever wants one instantiates the toast
// template under a UI panel and calls SetText. The toast runs on real time, so it
// plays over a frozen level (the store) just as over a running one.
//
// It never catches a pointer: the buttons under it stay pressable.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class RectTransform;
class Scene;
class UiGraphic;
} // namespace eng

namespace game {

class ToastController : public eng::Component {
public:
    const char* typeName() const override { return "ToastController"; }
    static void describe(eng::Fields<ToastController>& f);

    eng::GameObject* text = nullptr;  // the object whose text element shows the message
    // The animation, in real seconds; `rise` in reference units over the whole of it.
    float fadeIn = 0.15f;
    float hold = 1.3f;
    float fadeOut = 0.4f;
    float rise = 28;

    void SetText(const std::string& txt);
    // Removes the toast's own object (the end of its animation calls it).
    void Destroy();

    const std::string& message() const { return message_; }
    // Real seconds since it appeared.
    float age() const { return age_; }
    float duration() const { return fadeIn + hold + fadeOut; }
    // 0..1: how visible it is at `age` seconds.
    float alphaAt(float age) const;

    // Makes a toast from `templateName` under `parent` showing `message`, in place of
    // any toast still showing there; null (with a log line) when the template cannot
    // be made or has no ToastController.
    static ToastController* Show(eng::Scene& scene, const std::string& templateName, eng::GameObject& parent,
                                 std::string_view message);

    void onCreate() override;
    void update() override;
    // A toast whose screen closes goes with it.
    void onDisable() override;

private:
    void apply();
    std::string message_;
    float age_ = 0;
    float startY_ = 0;
    bool placed_ = false;
    std::vector<eng::UiGraphic*> graphics_;  // everything that fades, found on the first frame
    eng::RectTransform* rect_ = nullptr;
};

} // namespace game
