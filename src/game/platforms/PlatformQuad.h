#pragma once
// The hub of a wheel of four platforms: once near the view it sets all four
// turning (Moving_Platform_Big).
#include <vector>

#include "engine/Component.h"
#include "engine/Templates.h"
#include "game/platforms/PlatformCommon.h"

namespace game {

class PlatformQuad : public eng::Component {
public:
    const char* typeName() const override { return "PlatformQuad"; }
    static void describe(eng::Fields<PlatformQuad>& f);

    std::vector<eng::GameObject*> smalls;  // the four platforms
    bool started = false;

    void onStart() override;
    void update() override;

private:
    platforms::PlatformView* view_ = nullptr;
};

} // namespace game
