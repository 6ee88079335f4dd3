// Every button a player presses clicks, in the menus and on the in-level
// screens: each object with a UiButton also calls its scene's click sound.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Paths of the buttons under `o` that do not play the click. `layer` is the
// kept layer the button is in ("" for none): the menu's dialog layer goes
// along into every level, so its buttons must click through the layer's own
// sound object, not one the menu scene leaves behind.
void silentButtons(const json& o, const std::string& path, std::vector<std::string>& out, std::string layer = "") {
    const std::string name = o.value("name", std::string("?"));
    const std::string here = path + "/" + name;
    if (name == "DialogGUI") layer = "/DialogGUI/";
    bool button = false, clicks = false;
    for (const json& c : o.value("components", json::array())) {
        const std::string type = c.value("type", "");
        button = button || type == "UiButton";
        clicks = clicks || (type == "UiButtonCall" && c.value("call", "") == "SoundsManager.PlayButtonClick" &&
                            c.value("target", "").rfind(layer, 0) == 0);
    }
    if (button && !clicks) out.push_back(here);
    for (const json& child : o.value("children", json::array())) silentButtons(child, here, out, layer);
}

} // namespace

TEST(ButtonClicks, EveryButtonOfTheScenesClicks) {
    for (const char* scene : {"scene_menu", "scene_game"}) {
        SCOPED_TRACE(scene);
        std::ifstream in(std::string(LEAPLANDS_SOURCE_DIR) + "/assets/templates/" + scene + ".json");
        const json doc = json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
        std::vector<std::string> silent;
        if (doc.is_array())
            for (const json& o : doc) silentButtons(o, "", silent);
        else
            silentButtons(doc, "", silent);
        EXPECT_TRUE(silent.empty()) << "no click on " << ::testing::PrintToString(silent);
    }
}
