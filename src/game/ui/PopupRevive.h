#pragma once
// The revive offer made at the end of a life after a checkpoint: watch a video
// and play on from the checkpoint. A countdown from 5 runs on game time; when it
// has passed 0, or the player declines, the end screen follows.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class UiText;
}

namespace game {

class GameMenusController;

class PopupRevive : public eng::Component {
public:
    static constexpr int kSeconds = 5;

    const char* typeName() const override { return "PopupRevive"; }
    static void describe(eng::Fields<PopupRevive>& f);

    eng::UiText* TxtTimeCountdown = nullptr;  // the seconds left
    bool IsGameOver = false;                  // true after a death, false after a time-out
    GameMenusController* Menu = nullptr;

    // Every second while shown; past 0 the popup gives way to the end screen.
    void CountDown();
    // The decline button: the end screen at once.
    void BtnNoThank();
    int secondsLeft() const { return Sec; }

    void onEnable() override;

private:
    void showEndScreen();
    int Sec = kSeconds;
};

} // namespace game
