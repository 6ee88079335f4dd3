#include "game/platforms/Moving_Platform_Big.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace game {

namespace {
// One corner of the octagon: the leg that ends there is over once the local
// position has passed both thresholds (each either above or below); the
// platform is put on the corner and goes on with the next leg's velocity.
// Thresholds, corners and velocities are in units of D (size) and V/3 (speed).
struct Corner {
    bool yAbove;
    float yAt;
    bool xAbove;
    float xAt;
    float cornerX, cornerY;  // in D
    float velX, velY;        // in V/3
    bool pulls;              // hands the new vertical speed to the player
};
constexpr float k23 = 2.f / 3.f;
constexpr Corner kCorners[8] = {
    {true, k23, true, -k23, -k23, k23, 2, 1, true},    // leg 0 ends top-left
    {true, 1, true, 0, 0, 1, 2, -1, true},             // leg 1 ends at the top
    {false, k23, true, k23, k23, k23, 1, -2, true},    // leg 2 ends top-right
    {false, 0, true, 1, 1, 0, -1, -2, true},           // leg 3 ends at the right
    {false, -k23, false, k23, k23, -k23, -2, -1, true},  // leg 4 ends bottom-right
    {false, -1, false, 0, 0, -1, -2, 1, false},        // leg 5 ends at the bottom
    {true, -k23, false, -k23, -k23, -k23, -1, 2, true},  // leg 6 ends bottom-left
    {true, 0, false, -1, -1, 0, 1, 2, false},          // leg 7 ends at the left
};
} // namespace

void Moving_Platform_Big::describe(eng::Fields<Moving_Platform_Big>& f) {
    f.field("index", &Moving_Platform_Big::index)
        .field("x_init", &Moving_Platform_Big::x_init)
        .field("y_init", &Moving_Platform_Big::y_init)
        .field("direction", &Moving_Platform_Big::direction)
        .field("velX", &Moving_Platform_Big::velX)
        .field("velY", &Moving_Platform_Big::velY)
        .field("sta", &Moving_Platform_Big::sta);
    describeBase(f);
}

eng::Vec2 Moving_Platform_Big::legStart(int leg) const {
    const Corner& c = kCorners[(leg + 7) % 8];
    return {x_init + c.cornerX * distance, y_init + c.cornerY * distance};
}

void Moving_Platform_Big::Init() {
    x_init = 0;
    y_init = 0;
    direction = 2 * index;
    const float v = velocity;
    velX = {v / 3, 2 * v / 3, -v / 3, -2 * v / 3};
    velY = {2 * v / 3, -v / 3, -2 * v / 3, v / 3};
}

void Moving_Platform_Big::StartRotation() {
    if (index < 0 || index >= static_cast<int>(velX.size())) return;
    if (rigid) rigid->setVelocity({velX[index], velY[index]});
    sta = true;
}

void Moving_Platform_Big::updateMotion() {
    if (!sta || !rigid || direction < 0 || direction > 7) return;
    const Corner& c = kCorners[direction];
    const eng::Vec3 local = transform().localPosition();
    const float x = local.x - x_init, y = local.y - y_init;
    const float yAt = c.yAt * distance, xAt = c.xAt * distance;
    const bool yPassed = c.yAbove ? y > yAt : y < yAt;
    const bool xPassed = c.xAbove ? x > xAt : x < xAt;
    if (!yPassed || !xPassed) return;
    // The corner in world space: the hub does not turn, so local offsets add up.
    const eng::Vec2 world = at();
    const eng::Vec2 corner{x_init + c.cornerX * distance, y_init + c.cornerY * distance};
    snapTo({world.x + corner.x - local.x, world.y + corner.y - local.y});
    const eng::Vec2 v{c.velX * velocity / 3, c.velY * velocity / 3};
    rigid->setVelocity(v);
    if (c.pulls) setPlayerVelocity(v);
    direction = (direction + 1) % 8;
}

} // namespace game
