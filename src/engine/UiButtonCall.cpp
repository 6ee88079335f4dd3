#include "engine/UiButtonCall.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UiButton.h"

namespace eng {

bool FieldCodec<ActionCall>::read(const nlohmann::json& j, ActionCall& out, std::string& err, TemplateContext&) {
    if (!j.is_string()) return err = "expected \"Component.Operation\"", false;
    const std::string s = j.get<std::string>();
    const size_t dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
        return err = "expected \"Component.Operation\", got \"" + s + "\"", false;
    ActionCall c{s.substr(0, dot), s.substr(dot + 1)};
    const ComponentInfo* info = ComponentRegistry::find(c.component);
    if (!info) return err = "unknown component \"" + c.component + "\"", false;
    if (!info->action(c.action)) return err = c.component + " has no operation \"" + c.action + "\"", false;
    out = std::move(c);
    return true;
}

nlohmann::json FieldCodec<ActionCall>::write(const ActionCall& v) {
    return v.empty() ? nlohmann::json() : nlohmann::json(v.component + "." + v.action);
}

void UiButtonCall::describe(Fields<UiButtonCall>& f) {
    f.field("target", &UiButtonCall::target).field("call", &UiButtonCall::call);
}

bool UiButtonCall::run() {
    if (call.empty()) return false;
    GameObject& on = target ? *target : gameObject();
    // Looked up at every click: the registry may be filled again (tests do), and
    // clicks are rare.
    const ComponentInfo* info = ComponentRegistry::find(call.component);
    const ActionInfo* action = info ? info->action(call.action) : nullptr;
    Component* c = action ? ComponentRegistry::findOn(on, call.component) : nullptr;
    if (!c) {
        logWarning("ui: " + gameObject().name() + " calls " + call.component + "." + call.action + " but \"" +
                   on.name() + "\" has no " + call.component);
        return false;
    }
    action->call(*c);
    return true;
}

void UiButtonCall::onEnable() {
    // Wired the first time the button can be seen, so a screen that opens and is
    // clicked within one frame already answers.
    if (button_) return;
    button_ = gameObject().getComponent<UiButton>();
    if (!button_) {
        logWarning("ui: " + gameObject().name() + " has a button call but no button");
        return;
    }
    clickId_ = button_->onClick().add([this] { run(); });
}

void UiButtonCall::onLeaveScene() {
    if (!target) return;
    const GameObject* root = target;
    while (root->parent()) root = root->parent();
    if (root->keptAcrossLoads()) return;  // it comes along
    logWarning("ui: " + gameObject().name() + " calls " + call.component + "." + call.action + " on \"" +
               target->name() + "\", which stays behind in the old scene; the call is dropped");
    target = nullptr;
    call = {};
}

void UiButtonCall::onDestroy() {
    // The button lives on this object: when the object goes, both go together.
    if (button_ && clickId_ && !button_->isBeingDestroyed()) button_->onClick().remove(clickId_);
    button_ = nullptr;
    clickId_ = 0;
}

} // namespace eng
