#pragma once
// Wires the UiButton on its object to an operation of a component, named in
// the scene's data: {"type": "UiButtonCall", "target": "/GUIS", "call":
// "GameMenusController.RestartLevel"}. The operation is one its component
// declared with Fields::action; a call that names an unknown component or
// operation is a load error of the template. An object may carry several,
// run in their order on every click.
#include <string>

#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {

class UiButton;

// "Component.Operation", checked against the component registry when read.
struct ActionCall {
    std::string component;
    std::string action;
    bool empty() const { return component.empty(); }
};

template <>
struct FieldCodec<ActionCall> {
    static bool read(const nlohmann::json& j, ActionCall& out, std::string& err, TemplateContext&);
    static nlohmann::json write(const ActionCall& v);
};

class UiButtonCall : public Component {
public:
    const char* typeName() const override { return "UiButtonCall"; }
    static void describe(Fields<UiButtonCall>& f);

    GameObject* target = nullptr;  // the object whose component is called; unset: this object
    ActionCall call;

    // Runs the operation now (what a click does); false when the target has no such component.
    bool run();

    void onEnable() override;
    void onDestroy() override;
    // Kept across a load: a target left behind in the old scene is dropped.
    void onLeaveScene() override;

private:
    UiButton* button_ = nullptr;
    int clickId_ = 0;
};

} // namespace eng
