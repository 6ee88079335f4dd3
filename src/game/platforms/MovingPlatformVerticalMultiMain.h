#pragma once
// The group of a stacked column of platforms: once near the view it sends all
// of them down at 6 units per second; each platform that drops out of the
// level is put back on top of the column (MovingPlatformVerticalMultiSub).
#include <vector>

#include "engine/Component.h"
#include "engine/Templates.h"
#include "game/platforms/PlatformCommon.h"

namespace game {

class MovingPlatformVerticalMultiMain : public eng::Component {
public:
    const char* typeName() const override { return "MovingPlatformVerticalMultiMain"; }
    static void describe(eng::Fields<MovingPlatformVerticalMultiMain>& f);

    static constexpr float kFallSpeed = 6;

    std::vector<eng::GameObject*> smalls;  // the group's platforms
    eng::GameObject* last = nullptr;       // the platform highest in the column now
    bool started = false;

    void onStart() override;
    void update() override;

private:
    platforms::PlatformView* view_ = nullptr;
};

} // namespace game
