// The coin store and the rate dialog in the shipped game scene, driven by mouse
// clicks on the screen: a tiny level with a player and a hidden bonus block, and
// a scripted video network behind the ad facade.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiText.h"
#include "game/Dump.h"
#include "game/Scenes.h"
#include "game/ads/API.h"
#include "game/blocks/Block_Bonus_Hidden.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/StoreGUIController.h"
#include "game/ui/ToastController.h"
#include "game/player/player_world.h"
#include "support/scripted_videos.h"
#include "support/game_world.h"

using namespace game;

namespace {
using testsupport::ScriptedVideos;

struct Level {
    bool hiddenBlock = true;
    int savedCoins = 0;
    int width = 1280, height = 720;
};

class StoreTest : public ::testing::Test {
protected:
    bool videoReady = true;
    std::function<void(ShowResult)> video;

    void TearDown() override {
        engine_.reset();
        assets_.reset();
        eng::Templates::clearCache();
        eng::Time::setTimeScale(1);
    }

    // A fresh level: the player on the ground, a hidden block above it (unless
    // left out), `savedCoins` in the purse as the player loads it from the save.
    void start(const Level& level = {}) {
        engine_.reset();
        player_test::MapSpec map;
        if (level.hiddenBlock) map.objects.push_back({"hidden_blocks", {10, 12, 1, 1}});
        assets_ = std::make_unique<testsupport::GameAssetDir>("store_test", player_test::tmxFor(map));
        engine_ = std::make_unique<eng::Engine>(eng::EngineConfig{.headless = true,
                                                                  .width = level.width,
                                                                  .height = level.height,
                                                                  .seed = 7,
                                                                  .assetDir = assets_->path(),
                                                                  .userDataDir = assets_->user()});
        eng::Templates::clearCache();
        GameManager::Instance().ResetForTests();
        eng::Time::setTimeScale(1);
        registerGame(*engine_);
        eng::Prefs::setInt(StaticStrings::PrefsCoins, level.savedCoins);
        AdPlatform platform;
        platform.fallback = std::make_unique<ScriptedVideos>(&video, &videoReady);
        API::install(*engine_, std::move(platform)).Start();
        testsupport::startGameScene(*engine_);
        frames(30);  // the player lands
        ASSERT_NE(menus(), nullptr);
        ASSERT_NE(GameManager::Instance().playerController, nullptr);
        ASSERT_EQ(GameManager::Instance().coins, level.savedCoins);
    }

    eng::Engine& engine() { return *engine_; }
    GameMenusController* menus() { return GameManager::Instance().gameMenusController; }
    PlayerController& player() { return *GameManager::Instance().playerController; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame();
    }
    // Real seconds, so it runs on while the level is frozen.
    void runRealSeconds(double s) {
        const double until = eng::Time::unscaledTime() + s;
        for (int guard = 0; eng::Time::unscaledTime() < until && guard < 10000; ++guard) engine_->frame();
    }

    eng::GameObject* find(const std::string& path) {
        eng::GameObject* o = engine_->scene().find("GameScene");
        return o ? o->findChild(path) : nullptr;
    }
    std::string text(const std::string& path) {
        eng::GameObject* o = find(path);
        auto* t = o ? o->getComponent<eng::UiText>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    bool shown(const std::string& path) {
        eng::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // A left click in the middle of the element, as a player makes it: press in one
    // frame, release in the next. Whatever lies on top there receives it.
    void click(const std::string& path) {
        eng::GameObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not on the screen";
        const eng::Rect r = o->getComponent<eng::RectTransform>()->screenRect();
        const eng::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        engine_->dispatchEvent(eng::InputEvents::mouseMotion(at));
        engine_->dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, true, at));
        engine_->frame();
        engine_->dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, false, at));
        engine_->frame();
    }
    void key(SDL_Scancode k) {
        engine_->dispatchEvent(eng::InputEvents::key(k, true));
        engine_->frame();
        engine_->dispatchEvent(eng::InputEvents::key(k, false));
        engine_->frame();
    }
    // The video ends; its result reaches the game a frame later.
    void endVideo(ShowResult r) {
        ASSERT_TRUE(video) << "no video is showing";
        auto done = std::move(video);
        video = nullptr;
        done(r);
        frames(2);
    }

    // One more completed level: the level again, its level-complete screen, the count-up's end.
    void completeLevel() {
        testsupport::startGameScene(*engine_);
        frames(2);
        videoReady = false;  // straight to the level-complete screen, no bonus wheel
        menus()->LevelFinishShow(false);
        menus()->EnableLevelFinishButtons();
        videoReady = true;
    }
    void openStoreFromPause(const char* picture = nullptr) {
        click("GUIS/HUD/PauseButton");
        frames(1);  // the advert's turn
        ASSERT_EQ(menus()->screenShown(), "pause");
        if (picture) snap(picture);
        click("GUIS/PauseGUI/Panel/StoreButton");
        ASSERT_EQ(menus()->screenShown(), "store");
    }
    // The messages of the toasts on the screen now.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (auto* t : engine_->scene().find("GameScene")->getComponentsInChildren<ToastController>())
            if (!t->gameObject().isDestroyed()) out.push_back(t->message());
        return out;
    }
    Block_Bonus_Hidden* hiddenBlock() { return engine_->scene().findComponent<Block_Bonus_Hidden>(); }
    int savedCoins() { return eng::Prefs::getInt(StaticStrings::PrefsCoins); }

    // With LEAPLANDS_SCREENS_DIR set, the screen as NAME.png there (scripts/screens_screenshots.sh).
    void snap(const std::string& name) {
        const char* dir = std::getenv("LEAPLANDS_SCREENS_DIR");
        if (!dir || !*dir) return;
        EXPECT_TRUE(engine_->service<eng::Graphics>().screenshot(std::string(dir) + "/" + name + ".png"));
    }

private:
    std::unique_ptr<testsupport::GameAssetDir> assets_;
    std::unique_ptr<eng::Engine> engine_;
};

const std::string kStore = "GUIS/StoreGUI/Panel/";

struct Item {
    const char* card;
    int price;
    const char* title;
    const char* priceText;
    // Whether the item's effect shows on the running level.
    std::function<bool(PlayerController&, Block_Bonus_Hidden*)> applied;
};

const Item kItems[] = {
    {"Strawberry", 200, "Growth egg", "200 coins", [](PlayerController& p, Block_Bonus_Hidden*) { return p.lifes == 2; }},
    {"Lollipop", 300, "Bullet egg", "300 coins",
     [](PlayerController& p, Block_Bonus_Hidden*) { return p.lifes == 3 && p.canShot; }},
    {"Shield", 250, "Shield", "250 coins",
     [](PlayerController& p, Block_Bonus_Hidden*) { return p.isProtectedByStar && p.isProtected; }},
    {"ShowHiddenBlocks", 300, "Show hidden blocks", "300 coins",
     [](PlayerController&, Block_Bonus_Hidden* b) { return b && b->revealed() && b->edges->activeSelf() && b->nearDetectors->activeSelf(); }},
};

} // namespace

TEST_F(StoreTest, TheCardsCarryTheirTitlesAndPricesAndTheCoinLineThePurse) {
    start({.savedCoins = 215});
    openStoreFromPause("pause_menu");
    for (const Item& item : kItems) {
        SCOPED_TRACE(item.card);
        EXPECT_EQ(text(kStore + item.card + "/Title"), item.title);
        EXPECT_EQ(text(kStore + item.card + "/Price"), item.priceText);
    }
    EXPECT_EQ(text(kStore + "WatchVideoCoins/Title"), "15 Coins");
    EXPECT_EQ(text(kStore + "WatchVideoCoins/Price"), "Watch Video");
    EXPECT_EQ(text(kStore + "CoinsLine/Coins"), "Coins: 215");
    EXPECT_EQ(GameManager::Instance().storeCoinsObject, find(kStore + "CoinsLine/Coins"));
    // The level stands still and the HUD is away while the store is open.
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_FALSE(shown("GUIS/HUD"));
    snap("store");
}

TEST_F(StoreTest, EachItemWithJustEnoughCoinsActsOnTheLevelAndEmptiesThePurse) {
    for (const Item& item : kItems) {
        SCOPED_TRACE(item.card);
        start({.savedCoins = item.price});
        ASSERT_FALSE(item.applied(player(), hiddenBlock()));
        openStoreFromPause();
        click(kStore + item.card);
        EXPECT_TRUE(item.applied(player(), hiddenBlock()));
        EXPECT_EQ(GameManager::Instance().coins, 0);
        EXPECT_EQ(savedCoins(), 0);
        EXPECT_EQ(text(kStore + "CoinsLine/Coins"), "Coins: 0");
        EXPECT_EQ(text("GUIS/HUD/CoinsPlate/CoinsText"), "Coins:\n0");
        // No coins left for a shot: the hint is off for when the HUD comes back.
        EXPECT_FALSE(find("GUIS/HUD/TxtCoinShoot")->activeSelf());
        EXPECT_EQ(toasts(), std::vector<std::string>{"Purchase complete!"});
        if (std::string(item.card) == "Strawberry") {
            runRealSeconds(0.3);
            snap("store_purchase");
        }
    }
}

TEST_F(StoreTest, OneCoinShortBuysNothing) {
    for (const Item& item : kItems) {
        SCOPED_TRACE(item.card);
        start({.savedCoins = item.price - 1});
        openStoreFromPause();
        click(kStore + item.card);
        EXPECT_FALSE(item.applied(player(), hiddenBlock()));
        EXPECT_EQ(GameManager::Instance().coins, item.price - 1);
        EXPECT_EQ(savedCoins(), item.price - 1);
        EXPECT_EQ(text(kStore + "CoinsLine/Coins"), "Coins: " + std::to_string(item.price - 1));
        EXPECT_EQ(text("GUIS/HUD/CoinsPlate/CoinsText"), "Coins:\n" + std::to_string(item.price - 1));
        EXPECT_EQ(toasts(), std::vector<std::string>{"Not enought coins!"});
        EXPECT_EQ(player().lifes, 1);
        if (std::string(item.card) == "Shield") {
            runRealSeconds(0.3);
            snap("store_refused");
        }
    }
}

// Over the end of a life the four items have no attempt to act on (the restart
// starts afresh): their cards are dimmed and take no coins; the video still pays.
TEST_F(StoreTest, AfterTheLifeIsLostOnlyTheVideoIsSold) {
    start({.hiddenBlock = true, .savedCoins = 1000});
    player().DecreaseLife();  // small: the life is lost
    ASSERT_TRUE(player().GetDead());
    menus()->GameOverShow();
    click("GUIS/TimeoutGUI/Panel/ShopButton");
    ASSERT_EQ(menus()->screenShown(), "store");
    for (const Item& item : kItems) {
        SCOPED_TRACE(item.card);
        EXPECT_FALSE(find(kStore + item.card)->getComponent<eng::UiButton>()->interactable());
        click(kStore + item.card);
        EXPECT_FALSE(item.applied(player(), hiddenBlock()));
    }
    EXPECT_EQ(GameManager::Instance().coins, 1000);
    EXPECT_EQ(savedCoins(), 1000);
    EXPECT_TRUE(find(kStore + "WatchVideoCoins")->getComponent<eng::UiButton>()->interactable());
}

TEST_F(StoreTest, TheBulletEggBoughtWhileSmallShootsForFreeOnceBackInPlay) {
    start({.savedCoins = 300});
    ASSERT_EQ(player().lifes, 1);
    openStoreFromPause();
    click(kStore + "Lollipop");
    EXPECT_EQ(player().lifes, 3);
    click(kStore + "CloseButton");
    ASSERT_EQ(menus()->screenShown(), "play");
    frames(90);  // the grow animation
    key(SDL_SCANCODE_Z);
    // A shot costs 30 coins outside the shooting state; the purse is empty.
    EXPECT_EQ(player().bulletsFired, 1);
    EXPECT_EQ(GameManager::Instance().coins, 0);
}

TEST_F(StoreTest, RevealingHiddenBlocksInALevelWithoutAnyStillCosts) {
    start({.hiddenBlock = false, .savedCoins = 420});
    openStoreFromPause();
    click(kStore + "ShowHiddenBlocks");
    EXPECT_EQ(GameManager::Instance().coins, 120);
    EXPECT_EQ(savedCoins(), 120);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Purchase complete!"});
}

TEST_F(StoreTest, TheVideoPaysFifteenCoinsOnlyWhenWatchedToTheEnd) {
    start({.savedCoins = 40});
    openStoreFromPause();
    click(kStore + "WatchVideoCoins");
    endVideo(ShowResult::Skipped);
    EXPECT_EQ(GameManager::Instance().coins, 40);
    EXPECT_EQ(text(kStore + "CoinsLine/Coins"), "Coins: 40");
    click(kStore + "WatchVideoCoins");
    endVideo(ShowResult::Failed);
    EXPECT_EQ(GameManager::Instance().coins, 40);
    click(kStore + "WatchVideoCoins");
    endVideo(ShowResult::Finished);
    EXPECT_EQ(GameManager::Instance().coins, 55);
    EXPECT_EQ(savedCoins(), 55);
    EXPECT_EQ(text(kStore + "CoinsLine/Coins"), "Coins: 55");
    EXPECT_EQ(text("GUIS/HUD/CoinsPlate/CoinsText"), "Coins:\n55");
    EXPECT_TRUE(toasts().empty());
}

TEST_F(StoreTest, TheStoreClosesBackToWhereItWasOpened) {
    // From the pause menu: back to play, by the close button or the pause key.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "pause key" : "close button");
        start();
        openStoreFromPause();
        if (byKey) {
            key(SDL_SCANCODE_ESCAPE);
        } else {
            click(kStore + "CloseButton");
        }
        EXPECT_EQ(menus()->screenShown(), "play");
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        EXPECT_TRUE(shown("GUIS/HUD"));
        EXPECT_FALSE(shown("GUIS/PauseGUI"));
        EXPECT_FALSE(menus()->isPaused());
    }

    // From the end of a life: back to the end screen, the level still frozen.
    start({.savedCoins = 250});
    menus()->GameOverShow();
    ASSERT_EQ(menus()->screenShown(), "endScreen");
    snap("end_screen_shop");
    click("GUIS/TimeoutGUI/Panel/ShopButton");
    EXPECT_EQ(menus()->screenShown(), "store");
    click(kStore + "Shield");
    EXPECT_EQ(GameManager::Instance().coins, 0);
    runRealSeconds(0.3);
    snap("store_over_end_screen");
    click(kStore + "CloseButton");
    EXPECT_EQ(menus()->screenShown(), "endScreen");
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_FALSE(shown("GUIS/HUD"));
    EXPECT_EQ(text("GUIS/TimeoutGUI/Panel/TimeoutText"), "YOU DIED !");
    // The pause key does not bring play back either.
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(menus()->screenShown(), "endScreen");
    // Open again: the purchase's toast went with the store.
    click("GUIS/TimeoutGUI/Panel/ShopButton");
    EXPECT_EQ(text(kStore + "CoinsLine/Coins"), "Coins: 0");
    EXPECT_TRUE(toasts().empty());
}

TEST_F(StoreTest, AToastPlaysOutOnRealTimeOverTheFrozenLevelAndGoes) {
    start({.savedCoins = 5});
    openStoreFromPause();
    click(kStore + "Shield");
    ASSERT_EQ(toasts().size(), 1u);
    auto* toast = engine().scene().findComponent<ToastController>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(text("GUIS/StoreGUI/Panel/Toast/Text"), "Not enought coins!");
    const nlohmann::json hud = dumpState(engine())["hud"];
    EXPECT_EQ(hud["screen"], "store");
    EXPECT_EQ(hud["toasts"], nlohmann::json::array({"Not enought coins!"}));
    // In, a stay, out.
    const struct {
        float at, alpha;
    } curve[] = {{0, 0}, {toast->fadeIn / 2, 0.5f}, {toast->fadeIn + toast->hold / 2, 1},
                 {toast->fadeIn + toast->hold + toast->fadeOut / 2, 0.5f}, {toast->duration(), 0}};
    for (auto c : curve) EXPECT_NEAR(toast->alphaAt(c.at), c.alpha, 1e-4) << c.at;
    // Pointers pass through it to what lies below.
    for (auto* g : toast->gameObject().getComponentsInChildren<eng::UiGraphic>()) EXPECT_FALSE(g->raycastTarget());

    const float duration = toast->duration();
    runRealSeconds(duration / 2);
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    runRealSeconds(duration / 2 + 0.1);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(find("GUIS/StoreGUI/Panel/Toast"), nullptr);
    EXPECT_EQ(dumpState(engine())["hud"]["toasts"], nlohmann::json::array());
}

// One toast at a time: a purchase and then a refusal while the first toast still
// shows leave only the refusal's, drawn fresh from its start.
TEST_F(StoreTest, ANewToastTakesThePlaceOfTheOneStillShowing) {
    start({.savedCoins = 250});
    openStoreFromPause();
    click(kStore + "Shield");
    ASSERT_EQ(toasts(), std::vector<std::string>{"Purchase complete!"});
    ToastController* first = engine().scene().findComponent<ToastController>();
    ASSERT_NE(first, nullptr);
    runRealSeconds(0.5);
    ASSERT_GT(first->age(), 0.4f);
    ASSERT_LT(first->age(), first->duration());
    click(kStore + "Strawberry");  // no coins left
    EXPECT_EQ(toasts(), std::vector<std::string>{"Not enought coins!"});
    EXPECT_EQ(dumpState(engine())["hud"]["toasts"], nlohmann::json::array({"Not enought coins!"}));
    auto live = find("GUIS/StoreGUI/Panel")->getComponentsInChildren<ToastController>();
    ASSERT_EQ(live.size(), 1u) << "the old toast is not drawn under the new one";
    EXPECT_LT(live.front()->age(), 0.1f);
    EXPECT_EQ(text("GUIS/StoreGUI/Panel/Toast/Text"), "Not enought coins!");
    // The same message again restarts it too.
    runRealSeconds(0.5);
    click(kStore + "Strawberry");
    live = find("GUIS/StoreGUI/Panel")->getComponentsInChildren<ToastController>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_LT(live.front()->age(), 0.1f);
    runRealSeconds(0.3);
    snap("store_toast_replaced");
}

TEST_F(StoreTest, TheRateDialogsButtonsAndWhatTheySave) {
    const std::string kRate = "GUIS/RateGUI/Panel/";
    struct Case {
        const char* button;
        bool rated;        // "RATE_WAS_DONE" is set
        bool storePage;    // this game's store page opened
    };
    for (const Case& c : {Case{"OkButton", true, true}, Case{"LaterButton", false, false}, Case{"NeverButton", true, false}}) {
        SCOPED_TRACE(c.button);
        start();
        // The third completed level offers the dialog over the level-complete screen.
        for (int level = 0; level < 3; ++level) completeLevel();
        ASSERT_EQ(menus()->screenShown(), "rate");
        EXPECT_EQ(text(kRate + "Text"), "Do you like this game?\nPlease rate it 5 stars :-)");
        EXPECT_EQ(text(kRate + "OkButton/Caption"), "OK");
        EXPECT_EQ(text(kRate + "LaterButton/Caption"), "Later");
        EXPECT_EQ(text(kRate + "NeverButton/Caption"), "Never");
        if (c.storePage) snap("rate_dialog");
        const size_t urls = engine().openedURLs().size();
        click(kRate + c.button);
        EXPECT_FALSE(shown("GUIS/RateGUI"));
        EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsRateWasDone), c.rated ? 1 : 0);
        ASSERT_EQ(engine().openedURLs().size(), urls + (c.storePage ? 1 : 0));
        if (c.storePage) {
            EXPECT_EQ(engine().openedURLs().back().rfind("market://details?id=", 0), 0u);
        }
        // Three more completed levels: only "Later" brings it back.
        for (int level = 0; level < 3; ++level) completeLevel();
        EXPECT_EQ(shown("GUIS/RateGUI"), !c.rated);
    }
}

TEST_F(StoreTest, TheStoreAndTheRateDialogFitAFourByThreeScreen) {
    start({.savedCoins = 215, .width = 1024, .height = 768});
    openStoreFromPause();
    const eng::Rect screen{0, 0, 1024, 768};
    auto inside = [&](const std::string& path) {
        const eng::Rect r = find(path)->getComponent<eng::RectTransform>()->screenRect();
        return r.x >= screen.x && r.y >= screen.y && r.x + r.w <= screen.w && r.y + r.h <= screen.h;
    };
    for (const char* part : {"Panel", "Panel/CloseButton", "Panel/Strawberry", "Panel/WatchVideoCoins"})
        EXPECT_TRUE(inside(std::string("GUIS/StoreGUI/") + part)) << part;
    click(kStore + "Strawberry");
    EXPECT_TRUE(inside("GUIS/StoreGUI/Panel/Toast"));
    runRealSeconds(0.3);
    snap("store_4x3");
    click(kStore + "CloseButton");
    for (int level = 0; level < 3; ++level) completeLevel();
    ASSERT_EQ(menus()->screenShown(), "rate");
    EXPECT_TRUE(inside("GUIS/RateGUI/Panel"));
    snap("rate_dialog_4x3");
}
