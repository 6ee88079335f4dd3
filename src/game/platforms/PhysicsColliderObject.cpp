/*
 * Places two obstacle objects diagonally outside the top corners of this object's box collider,
 * working from the object's position and the collider's offset and size.
 */
#include "game/platforms/PhysicsColliderObject.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace game {

void PhysicsColliderObject::describe(eng::Fields<PhysicsColliderObject>& f) {
    f.field("leftEnemyObstacle", &PhysicsColliderObject::leftEnemyObstacle)
        .field("rightEnemyObstacle", &PhysicsColliderObject::rightEnemyObstacle);
}

void PhysicsColliderObject::setEnemyObstaclesPositions() {
    coll = gameObject().getComponent<eng::BoxCollider2D>();
    if (!coll) return;
    const eng::Vec3 p = transform().position();
    const eng::Vec2 o = coll->offset(), s = coll->size();
    // A box 4 wide and 2 high centred on (10, 0) gives 1.5 here, so the obstacles go to (7.5, 1.5)
    // and (12.5, 1.5).
    const float top = p.y + o.y + s.y * 0.5f + 0.5f;
    if (leftEnemyObstacle) leftEnemyObstacle->transform().setPosition(eng::Vec2{p.x + o.x - s.x * 0.5f - 0.5f, top});
    if (rightEnemyObstacle) rightEnemyObstacle->transform().setPosition(eng::Vec2{p.x + o.x + s.x * 0.5f + 0.5f, top});
}

} // namespace game
