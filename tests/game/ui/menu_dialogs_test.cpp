// The menu's start reward wheel, cookie dialog and store, in a small scene built from a
// template the way the menu builds its own, clicked with the mouse, with a
// scripted video network behind the ad facade.
#include <gtest/gtest.h>

#include "support/scripted_videos.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/UiCanvas.h"
#include "game/Scenes.h"
#include "game/ads/API.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "engine/UiButton.h"
#include "engine/UiText.h"
#include "game/ui/GetVideoRewardStart.h"
#include "game/ui/ToastController.h"

using namespace game;

namespace {

using testsupport::ScriptedVideos;

// Five slots 150 apart; the marker starts off every slot.
constexpr const char* kScene = R"({"name": "Menu",
 "components": [
   {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
   {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
 "children": [
  {"name": "Wheel", "active": false,
   "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "GetVideoRewardStart", "Select": "./Marker", "LstPosSelect": [[-300, 0], [-150, 0], [0, 0], [150, 0], [300, 0]],
      "BtnClaim": "./BtnClaim", "BtnNo": "./BtnNo"}],
   "children": [
    {"name": "Marker", "components": [{"type": "RectTransform", "anchoredPosition": [999, 20], "sizeDelta": [100, 100]}]},
    {"name": "BtnClaim", "active": false,
     "components": [
       {"type": "RectTransform", "anchoredPosition": [-120, -200], "sizeDelta": [200, 80]},
       {"type": "UiImage"}, {"type": "UiButton"},
       {"type": "UiButtonCall", "call": "GetVideoRewardStart.BtnClaimOnclick", "target": "/Wheel"}]},
    {"name": "BtnNo", "active": false,
     "components": [
       {"type": "RectTransform", "anchoredPosition": [120, -200], "sizeDelta": [200, 80]},
       {"type": "UiImage"}, {"type": "UiButton"},
       {"type": "UiButtonCall", "call": "GetVideoRewardStart.BtnNoOnclick", "target": "/Wheel"}]}
   ]},
  {"name": "Store", "active": false,
   "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "StoreGUIController", "Coins": "./Coins", "Strawberry": "./Strawberry", "Lollipop": "./Lollipop",
      "Shield": "./Shield", "ShowHiddenBlocks": "./ShowHiddenBlocks", "WatchVideoCoins": "./WatchVideoCoins"}],
   "children": [
    {"name": "Coins", "components": [{"type": "RectTransform", "anchoredPosition": [0, 200]}, {"type": "UiText"}]},
    {"name": "Strawberry",
     "components": [
       {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [140, 200]},
       {"type": "UiImage"}, {"type": "UiButton"},
       {"type": "UiButtonCall", "call": "StoreGUIController.BuyStrawberry", "target": "/Store"}],
     "children": [
      {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "UiText"}]},
      {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "UiText"}]}]},
    {"name": "Lollipop",
     "components": [
       {"type": "RectTransform", "anchoredPosition": [-150, 0], "sizeDelta": [140, 200]},
       {"type": "UiImage"}, {"type": "UiButton"},
       {"type": "UiButtonCall", "call": "StoreGUIController.BuyLollipop", "target": "/Store"}],
     "children": [
      {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "UiText"}]},
      {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "UiText"}]}]},
    {"name": "Shield",
     "components": [
       {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [140, 200]},
       {"type": "UiImage"}, {"type": "UiButton"},
       {"type": "UiButtonCall", "call": "StoreGUIController.BuyShield", "target": "/Store"}],
     "children": [
      {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "UiText"}]},
      {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "UiText"}]}]},
    {"name": "ShowHiddenBlocks",
     "components": [
       {"type": "RectTransform", "anchoredPosition": [150, 0], "sizeDelta": [140, 200]},
       {"type": "UiImage"}, {"type": "UiButton"},
       {"type": "UiButtonCall", "call": "StoreGUIController.BuyHiddenBlocks", "target": "/Store"}],
     "children": [
      {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "UiText"}]},
      {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "UiText"}]}]},
    {"name": "WatchVideoCoins",
     "components": [
       {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [140, 200]},
       {"type": "UiImage"}, {"type": "UiButton"},
       {"type": "UiButtonCall", "call": "StoreGUIController.ShowVideoAd", "target": "/Store"}],
     "children": [
      {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "UiText"}]},
      {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "UiText"}]}]}
   ]},
  {"name": "Cookies", "active": false,
   "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "CookiesGUIController", "TitleText": "./Title", "messageText": "./Message", "okButton": "./Ok",
      "readmoreButton": "./ReadMore", "gui": "/Cookies"}],
   "children": [
    {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "UiText", "text": "Cookies"}]},
    {"name": "Message", "components": [{"type": "RectTransform"}, {"type": "UiText", "text": "We keep your progress."}]},
    {"name": "Ok",
     "components": [
       {"type": "RectTransform", "anchoredPosition": [-120, -200], "sizeDelta": [200, 80]},
       {"type": "UiImage"}, {"type": "UiButton"},
       {"type": "UiButtonCall", "call": "CookiesGUIController.CloseDialog", "target": "/Cookies"}]},
    {"name": "ReadMore",
     "components": [
       {"type": "RectTransform", "anchoredPosition": [120, -200], "sizeDelta": [200, 80]},
       {"type": "UiImage"}, {"type": "UiButton"},
       {"type": "UiButtonCall", "call": "CookiesGUIController.OpenBrowserAndReadMore", "target": "/Cookies"}]}
   ]}
 ]})";

// The process id in the name keeps two test runs at the same time out of each other's saves. It
// does not change within a run, so SetUp and TearDown build the same path.
std::string tempDir() {
    return (std::filesystem::temp_directory_path() / ("leaplands_menu_dialogs_" + std::to_string(::getpid()))).string();
}

// Each test gets a new engine with the Menu scene loaded and every dialog in it still inactive.
// What lives outside the engine, such as the GameManager singleton and the time scale, has to be
// put back by hand in SetUp.
class MenuDialogsTest : public ::testing::Test {
protected:
    // The end callback of the video now showing, empty when there is none. The scripted network is
    // given this member's address, so tests read it to see whether a video was asked for.
    std::function<void(ShowResult)> video;
    std::unique_ptr<eng::Engine> engine;
    // Kept as a member because the registered scene builder captures `this` and instantiates from
    // it when the scene loads, after the local parse result has gone.
    std::unique_ptr<eng::ObjectTemplate> scene;

    void SetUp() override {
        engine = std::make_unique<eng::Engine>(eng::EngineConfig{
            .headless = true, .assetDir = std::string(LEAPLANDS_SOURCE_DIR) + "/assets", .userDataDir = tempDir()});
        // The singleton outlives the engine, so without this the coins of one test would be in the
        // purse of the next.
        GameManager::Instance().ResetForTests();
        // Static as well. runFor waits on Time::time(), so a scale left over from another test
        // would change how long its waits last.
        eng::Time::setTimeScale(1);
        registerGame(*engine);
        AdPlatform platform;
        // The one network set on this platform, so the menu's requests for a video end up in
        // `video`.
        platform.fallback = std::make_unique<ScriptedVideos>(&video);
        API::install(*engine, std::move(platform)).Start();
        std::string error;
        std::optional<eng::ObjectTemplate> parsed = eng::Templates::parse(kScene, "menu_dialogs_test", error);
        // A fatal failure in SetUp makes gtest skip the test body, so a typo in the scene text
        // shows up as the parser's message and not as a crash on an empty scene.
        ASSERT_TRUE(parsed) << error;
        scene = std::make_unique<eng::ObjectTemplate>(std::move(*parsed));
        engine->registerScene("DialogsTest", [this](eng::Scene& s) { scene->instantiate(s); });
        engine->loadSceneNow("DialogsTest");
        engine->frame();
    }
    void TearDown() override {
        // The engine goes first because it was given this directory for its user data; whatever it
        // does while closing is over before the files are removed.
        engine.reset();
        std::filesystem::remove_all(tempDir());
    }

    // Takes a path below the Menu root and also finds inactive objects, which is how the tests
    // open a dialog. The path has to exist, as callers use the result at once.
    eng::GameObject* find(const std::string& path) { return engine->scene().find("Menu")->findChild(path); }
    // Looks at the parents too: a button that is switched on itself counts as not shown once its
    // dialog is closed.
    bool shown(const std::string& path) { return find(path)->activeInHierarchy(); }
    GetVideoRewardStart& wheel() { return *find("Wheel")->getComponent<GetVideoRewardStart>(); }
    float markerX() { return find("Wheel/Marker")->getComponent<eng::RectTransform>()->anchoredPosition().x; }
    // Runs whole frames until the game time has passed, so it may overshoot by part of a frame.
    // The 1e-9 keeps a rounding error in the summed time from costing one frame more, and the
    // guard ends the loop if time stands still.
    void runFor(double seconds) {
        const double until = eng::Time::time() + seconds - 1e-9;
        for (int guard = 0; eng::Time::time() < until && guard < 100000; ++guard) engine->frame();
    }
    // Press and release go to the centre of the element in separate frames, so the UI sees a
    // button held and then let go. The assertion leaves this helper alone; the calling test runs
    // on after a failure.
    void click(const std::string& path) {
        eng::GameObject* o = find(path);
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not on the screen";
        const eng::Rect r = o->getComponent<eng::RectTransform>()->screenRect();
        const eng::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        engine->dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, true, at));
        engine->frame();
        engine->dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, false, at));
        engine->frame();
    }
    void endVideo(ShowResult r) {
        ASSERT_TRUE(video) << "no video is showing";
        // The callback is taken out before it runs, so a new video started from inside it can be
        // stored in `video` without being wiped afterwards.
        auto done = std::move(video);
        // A moved-from std::function may still hold something, so it is emptied explicitly; the
        // tests rely on empty meaning no video.
        video = nullptr;
        done(r);
        engine->frame();
        engine->frame();
    }
    // Shows the wheel and lets a spin of `steps` moves run to its end.
    void spin(int steps) {
        find("Wheel")->setActive(true);
        // Activating the wheel starts a spin of its own with a number the test does not choose. It
        // is stopped here so that the spin with the given steps is the one that decides the slot.
        wheel().stopAllRoutines();
        wheel().startRoutine(wheel().WishMachine(steps));
        // Has to outlast the longest spin; the check below fails if a change of the timing makes 8
        // seconds too short.
        runFor(8);
        ASSERT_FALSE(wheel().spinning());
    }
};

} // namespace

TEST_F(MenuDialogsTest, TheWheelRestsOnSlotOneForTwoMovesThenRunsOn) {
    find("Wheel")->setActive(true);
    EXPECT_FALSE(shown("Wheel/BtnClaim"));
    EXPECT_FALSE(shown("Wheel/BtnNo"));
    wheel().stopAllRoutines();
    // No frame runs between this and the next checks, so the first move must already be made when
    // they read the marker.
    wheel().startRoutine(wheel().WishMachine(90));
    // The first move: the marker on slot 1 (its y kept), the count back at 0.
    EXPECT_FLOAT_EQ(markerX(), -150);
    // The slots in the scene all have y 0 and the marker starts at 20, so 20 here shows that a
    // move takes over the x alone.
    EXPECT_FLOAT_EQ(find("Wheel/Marker")->getComponent<eng::RectTransform>()->anchoredPosition().y, 20);
    EXPECT_EQ(wheel().slot(), 0);
    // Just past the first wait of 0.42. The second move leaves the marker at -150 while slot()
    // goes from 0 to 1.
    runFor(0.43);  // 0.5 - 0.08
    EXPECT_FLOAT_EQ(markerX(), -150);
    EXPECT_EQ(wheel().slot(), 1);
    // The second wait is 0.34, so the third move is due 0.76 after the start, and the two runs
    // together reach 0.78.
    runFor(0.35);  // 0.42 - 0.08
    EXPECT_FLOAT_EQ(markerX(), 0);
    EXPECT_EQ(wheel().slot(), 2);
    EXPECT_TRUE(wheel().spinning());
}

TEST_F(MenuDialogsTest, EverySlotIsReachedByThreeOfTheFifteenNumbers) {
    // The x values of LstPosSelect in kScene, in the same order; the two have to change together.
    const float slotX[] = {-300, -150, 0, 150, 300};
    int hits[5] = {};
    for (int steps = GetVideoRewardStart::kMinSteps; steps <= GetVideoRewardStart::kMaxSteps; ++steps) {
        SCOPED_TRACE(steps);
        spin(steps);
        const int slot = wheel().slot();
        // Fatal checks, because slot is used as an index into slotX and hits below.
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, 5);
        // The slot the animation came to rest on must agree with the one worked out from the
        // number alone.
        EXPECT_EQ(slot, GetVideoRewardStart::stopSlot(steps));
        EXPECT_FLOAT_EQ(markerX(), slotX[slot]);
        EXPECT_TRUE(shown("Wheel/BtnClaim"));
        EXPECT_TRUE(shown("Wheel/BtnNo"));
        ++hits[slot];
    }
    // Fifteen numbers over five slots: an even share is three each, so no prize is likelier than
    // another if the numbers are drawn evenly.
    for (int h : hits) EXPECT_EQ(h, 3);
    // 86 stops on the 100 coins, 89 on the growth egg.
    EXPECT_EQ(GetVideoRewardStart::stopSlot(86), 0);
    EXPECT_EQ(GetVideoRewardStart::stopSlot(89), 3);
}

TEST_F(MenuDialogsTest, AWatchedVideoClaimsTheSlotAndASkippedOneNothing) {
    struct Case {
        int steps;
        int coins;       // the purse afterwards, from 40
        int growEgg, bulletEgg;
    };
    // From a purse of 40, the slots add 100, 150 and 200 coins, then one growth egg or one bullet
    // egg with the purse left at 40.
    const Case cases[] = {{86, 140, 0, 0}, {87, 190, 0, 0}, {88, 240, 0, 0}, {89, 40, 1, 0}, {90, 40, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        GameManager::Instance().coins = 40;
        // The saved coins start at 0 and not at the purse's 40, so a save made by the skipped
        // video would show as 40 in the check further down.
        for (auto key : {StaticStrings::PrefsCoins, StaticStrings::PrefsGrowEgg, StaticStrings::PrefsBulletEgg})
            eng::Prefs::setInt(key, 0);
        spin(c.steps);
        click("Wheel/BtnClaim");
        endVideo(ShowResult::Skipped);
        EXPECT_TRUE(shown("Wheel"));
        EXPECT_TRUE(shown("Wheel/BtnClaim"));
        EXPECT_EQ(GameManager::Instance().coins, 40);
        EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsCoins), 0);

        // Claimed again without a new spin: a skipped video leaves the wheel open on the same slot
        // for another try.
        click("Wheel/BtnClaim");
        endVideo(ShowResult::Finished);
        EXPECT_FALSE(shown("Wheel"));
        EXPECT_EQ(GameManager::Instance().coins, c.coins);
        // The purse is saved whatever the slot was, an egg included.
        EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsCoins), c.coins);
        // Both eggs are checked in every case, so a coin slot that also gave an egg, or the wrong
        // egg, fails.
        EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsGrowEgg), c.growEgg);
        EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsBulletEgg), c.bulletEgg);
    }
}

TEST_F(MenuDialogsTest, DecliningOrPressingClaimMidSpinGivesNothing) {
    GameManager::Instance().coins = 40;
    find("Wheel")->setActive(true);
    // Called directly because the button is hidden during a spin and click() would refuse it.
    wheel().BtnClaimOnclick();  // still spinning: no video is asked for
    EXPECT_FALSE(video);
    // This is the wheel's own spin with a number unknown to the test, so the time must cover
    // whichever it drew. The click below also checks that the No button has come.
    runFor(8);
    click("Wheel/BtnNo");
    EXPECT_FALSE(shown("Wheel"));
    EXPECT_EQ(GameManager::Instance().coins, 40);
    EXPECT_FALSE(video);
}

TEST_F(MenuDialogsTest, BothCookieButtonsOnlyCloseTheDialog) {
    for (const char* button : {"Cookies/Ok", "Cookies/ReadMore"}) {
        SCOPED_TRACE(button);
        // Inside the loop because the first button has closed the dialog by the second round.
        find("Cookies")->setActive(true);
        // The engine's list carries on through both rounds, so the count before the click is
        // compared with the count after it. Read More must add no entry either, whatever its
        // handler is called.
        const size_t urls = engine->openedURLs().size();
        click(button);
        EXPECT_FALSE(shown("Cookies"));
        EXPECT_EQ(engine->openedURLs().size(), urls);
    }
}

TEST_F(MenuDialogsTest, WithoutARunningLevelOnlyTheVideoSells) {
    // Purse and save are set alike and before the store opens, since its coins line is read right
    // after activation with no frame between.
    GameManager::Instance().coins = 1000;
    eng::Prefs::setInt(StaticStrings::PrefsCoins, 1000);
    find("Store")->setActive(true);
    EXPECT_EQ(find("Store/Coins")->getComponent<eng::UiText>()->text(), "Coins: 1000");
    for (const char* item : {"Strawberry", "Lollipop", "Shield", "ShowHiddenBlocks"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(find(std::string("Store/") + item)->getComponent<eng::UiButton>()->interactable());
        // A dimmed card is still on the screen, so click() accepts it; the press must get through
        // to no purchase.
        click(std::string("Store/") + item);
        EXPECT_EQ(GameManager::Instance().coins, 1000);
    }
    // The refused presses raise no toast either.
    EXPECT_TRUE(engine->scene().findComponents<ToastController>().empty());
    // No HUD here: the purse, the save and the store's own line still take the video's coins.
    ASSERT_TRUE(find("Store/WatchVideoCoins")->getComponent<eng::UiButton>()->interactable());
    click("Store/WatchVideoCoins");
    endVideo(ShowResult::Finished);
    // The video pays 15 coins on top of the 1000, and the store's line below follows without the
    // store being reopened.
    EXPECT_EQ(GameManager::Instance().coins, 1015);
    EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsCoins), 1015);
    EXPECT_EQ(find("Store/Coins")->getComponent<eng::UiText>()->text(), "Coins: 1015");
}
