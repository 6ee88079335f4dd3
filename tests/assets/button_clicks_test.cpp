// Every button a player presses clicks, in the menus and on the in-level
// screens: each object with a UiButton also calls its scene's click sound.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Paths of the buttons under `o` that do not play the click.
void silentButtons(const json& o, const std::string& path, std::vector<std::string>& out) {
    const std::string here = path + "/" + o.value("name", std::string("?"));
    bool button = false, clicks = false;
    for (const json& c : o.value("components", json::array())) {
        const std::string type = c.value("type", "");
        button = button || type == "UiButton";
        clicks = clicks || (type == "UiButtonCall" && c.value("call", "") == "SoundsManager.PlayButtonClick");
    }
    if (button && !clicks) out.push_back(here);
    for (const json& child : o.value("children", json::array())) silentButtons(child, here, out);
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
