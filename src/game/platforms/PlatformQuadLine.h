#pragma once
// A rope drawn from a platform to its hub, drawn behind everything else.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Templates.h"

#include <cstdint>

namespace eng {
class LineRenderer;
class Rigidbody2D;
} // namespace eng

namespace game {

class PlatformQuadLine : public eng::Component {
public:
    const char* typeName() const override { return "PlatformQuadLine"; }
    static void describe(eng::Fields<PlatformQuadLine>& f);

    eng::GameObject* platform = nullptr;  // first end
    eng::GameObject* parent = nullptr;    // second end (the hub)
    eng::LineRenderer* line = nullptr;    // the rope; its own when not set

    void onStart() override;
    void update() override;
    void onDestroy() override;

private:
    // The frame draws the platform between two physics steps: the rope's ends go with it.
    void placeForDraw();
    eng::Vec2 end(eng::GameObject& o, const eng::Rigidbody2D* body, uint64_t& version, eng::Vec2& cached) const;
    const eng::Rigidbody2D* platformBody_ = nullptr;
    const eng::Rigidbody2D* parentBody_ = nullptr;
    uint64_t platformVersion_ = 0, parentVersion_ = 0;
    eng::Vec2 platformAt_{}, parentAt_{};
    eng::Vec2 drawnA_{}, drawnB_{};
    bool drawn_ = false;
};

} // namespace game
