#pragma once
// A piece of ground from the map's "physics" layer: a box tagged "Physics"
// sized to the map rectangle, with two enemy obstacles it puts just outside its
// top corners so that walkers turn before they walk off its edges.
#include "engine/Component.h"
#include "engine/Templates.h"
#include "game/level/MapLoader.h"

namespace eng {
class BoxCollider2D;
}

namespace game {

class PhysicsColliderObject : public eng::Component, public EnemyObstacleHost {
public:
    const char* typeName() const override { return "PhysicsColliderObject"; }
    static void describe(eng::Fields<PhysicsColliderObject>& f);

    eng::GameObject* leftEnemyObstacle = nullptr;
    eng::GameObject* rightEnemyObstacle = nullptr;

    // Half a unit beside each end of the top edge and half a unit above it.
    // The level builder calls it once it has sized the collider.
    void setEnemyObstaclesPositions() override;

private:
    eng::BoxCollider2D* coll = nullptr;
};

} // namespace game
