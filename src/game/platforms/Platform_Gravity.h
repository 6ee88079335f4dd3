#pragma once
// The falling platform: shortly after the player steps on it, it drops under
// gravity; it removes itself at the level's bottom.
#include "engine/Component.h"
#include "engine/Templates.h"
#include "game/platforms/PlatformCommon.h"

namespace game {

class Platform_Gravity : public eng::Component {
public:
    const char* typeName() const override { return "Platform_Gravity"; }
    static void describe(eng::Fields<Platform_Gravity>& f);

    static constexpr float kDelay = 0.05f;

    // Makes the body dynamic (called by name, "setDynamicBody").
    void setDynamicBody();
    bool isFalling() const;

    void update() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerExit(eng::Collider2D& other) override;

private:
    platforms::FeetOverlap feet_;
};

} // namespace game
