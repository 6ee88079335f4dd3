#pragma once
// The invisible markers that turn walking enemies around: at both ends of
// every ground piece and wherever a map puts one. A marker that meets another
// marker switches its own object off, so where two ground pieces meet, their
// end markers vanish and enemies walk across the seam; when the other marker
// goes away, it switches itself on again.
//
// Markers are static trigger areas, and the physics layer reports nothing
// between two static colliders, so a marker looks for the others itself (by
// their boxes) when it starts.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
}

namespace game {

class EnemyObstacle : public eng::Component {
public:
    const char* typeName() const override { return "EnemyObstacle"; }
    static void describe(eng::Fields<EnemyObstacle>&) {}

    // The markers this one meets (object ids); it is switched off while there are any.
    const std::vector<uint64_t>& partners() const { return partners_; }
    bool switchedOff() const { return switchedOff_; }

    // Looks for other markers meeting this one and switches both off.
    void CheckOverlaps();
    // World box of an object's box collider, from its transform (not the simulation).
    static bool worldBox(const eng::GameObject& o, eng::Rect& out);

    void onStart() override;
    void onDestroy() override;

private:
    void meet(EnemyObstacle& other);
    void partnerGone(uint64_t id);
    std::vector<uint64_t> partners_;
    bool switchedOff_ = false;
};

} // namespace game
