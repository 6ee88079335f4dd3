#pragma once
// 2D physics: rigid bodies, box and edge colliders, triggers, contacts and
// queries, on top of Box2D. Game code never sees Box2D types.
//
// ---------------------------------------------------------------------------
// How it runs
//   One PhysicsWorld per scene (scene.system<PhysicsWorld>()). Once per fixed
//   step (0.02 s), after every component's fixedUpdate, PhysicsWorld::fixedStep:
//     1. pushes moved transforms to the bodies: an object whose transform (or an
//        ancestor's) was set by game code since the last step teleports its body;
//        objects destroyed since the last step leave the simulation;
//     2. runs one Box2D step (contacts found during it are only recorded);
//     3. copies body positions and rotations back to the transforms;
//     4. delivers the recorded contacts (see below).
//   Callbacks therefore never run while Box2D is locked: anything may be
//   created, destroyed, enabled, disabled, resized or retyped inside them and
//   takes effect at once (new contacts are found by the next step).
//
// Bodies and colliders
//   A Collider2D belongs to the nearest enabled Rigidbody2D on its own object or
//   an ancestor (compound bodies: a root body with child feet and head sensors).
//   A collider without one gets a static body of its own at its object.
//   Shapes follow the object's scale (a flipped object mirrors its offsets).
//   Box2D keeps a skin of 0.01 around boxes, so a box resting on another
//   stands 0.015 above it (half a pixel at 32 px per unit).
//   Rigidbody2D mass is explicit (default 1); colliders only shape it.
//
// Who receives contacts
//   For every pair of touching colliders A and B, each side is told about the
//   other. The receivers of side A are
//     - every enabled component of A's object, and
//     - when A's rigidbody lives on an ancestor of A's object, every enabled
//       component of that ancestor (the body's object) as well.
//   Objects in between (neither the collider's nor the body's) hear nothing.
//   Receivers must be enabled, on an active object, and not destroyed at the
//   moment of the call. Rigidbody2D and Collider2D components themselves are
//   not receivers.
//   Solid pairs:   onCollisionEnter/Stay/Exit(const Collision2D&), described
//                  from the receiver's side (collider = the other one).
//   Trigger pairs: (either collider is a trigger) onTriggerEnter/Stay/Exit(
//                  Collider2D& other) on both sides.
//   Enter once when the pair starts touching, Stay every later step while it
//   touches (also while the bodies sleep), Exit once when it stops. An Exit
//   also comes when either collider is disabled, resized apart, retyped,
//   filtered out by layers, its object deactivated, or its body disabled.
//   If a receiver's object is destroyed it gets no further callbacks and its
//   partners get their Exit: in the same delivery when it was destroyed by a
//   callback, otherwise after the next step (or at the end of the frame, when
//   the object goes away before another step). A pair that never had its Enter
//   delivered ends silently.
//   Collision2D/Collider2D references are valid only during the call.
//
// What Box2D does not report (use queries or a dynamic body instead)
//   - Nothing is reported between two bodies that are both non-dynamic:
//     static vs static, kinematic vs static, kinematic vs kinematic. This holds
//     for triggers too: a trigger on a kinematic or static body only notices
//     dynamic bodies. To sense static ground or walls from a moving object, give
//     it a dynamic body (gravity scale 0 if it should float) or use raycast /
//     overlapBox / overlapPoint.
//   - Colliders on the same body never touch each other.
//   - Raycasts do not hit a collider that contains the ray's start.
//
// Friction, blocking and seams
//   Friction of a pair is sqrt(frictionA * frictionB); bounciness is the larger
//   of the two. Walkers (player, enemies) should use: friction 0 on their box,
//   fixed rotation, bounciness 0 and a power-of-two mass (the default 1 is
//   fine). Then a walker that sets its x velocity every step and runs into a
//   wall ends every step with velocity().x exactly 0, whatever the floor and
//   wall are made of, so "blocked" can be tested with == 0. (With friction on
//   the walker the floor's friction leaves residues of about 1e-8, and masses
//   like 1.3 leave about 1e-7 from rounding.) Friction 0 also keeps walkers from
//   clinging to walls while they fall.
//   Static boxes placed side by side (tiles, ground pieces) are seamless: Box2D
//   would sometimes catch a sliding box on the inner side face of the next box
//   (rounded corners do not cure this in Box2D 2.4), so such contacts are
//   switched off for the step in which they occur and are never reported. This
//   covers faces shared by static boxes (own static bodies and Static
//   rigidbodies) that are axis-aligned to each other, not moving platforms
//   placed side by side. EdgeCollider2D gives seamless ground of any shape.
// ---------------------------------------------------------------------------
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;
class b2PolygonShape;
struct b2Vec2;

namespace eng {

class Rigidbody2D;
class Collider2D;
class PhysicsWorld;
class DrawPoses;

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode {
    Force,    // newtons, applied over the next step
    Impulse,  // newton-seconds, changes velocity at once
};

// A solid contact as seen from one side (the receiver).
struct Collision2D {
    Collider2D* collider = nullptr;      // the other collider
    Rigidbody2D* rigidbody = nullptr;    // its rigidbody (null for a collider with its own static body)
    GameObject* gameObject = nullptr;    // the other collider's object
    Collider2D* ownCollider = nullptr;   // the receiver's collider
    Rigidbody2D* ownRigidbody = nullptr; // the receiver's rigidbody (or null)
    // Unit vector from the other collider towards the receiver's: standing on
    // the ground gives (0, 1), pushing into a wall on the right gives (-1, 0).
    Vec2 normal;
    // The other body's velocity minus the receiver's (0 for bodiless sides); on
    // Enter as they met, before the step resolved the impact (hard landings).
    Vec2 relativeVelocity;
    // World contact points; none on exit (the normal is then the last one seen).
    int contactCount = 0;
    std::array<Vec2, 2> points{};
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // of the requested distance
    explicit operator bool() const { return collider != nullptr; }
};

// What the debug overlay draws for one collider (world space).
struct ColliderOutline {
    const Collider2D* collider = nullptr;
    const Vec2* points = nullptr;  // box corners counter-clockwise, or edge points
    int count = 0;
    bool closed = true;            // a box is closed; an edge chain is not
    bool isTrigger = false;
    bool enabled = false;          // active, enabled and in the simulation
};

constexpr uint32_t kAllLayers = 0xffffffffu;

class PhysicsWorld : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g);

    // Collision matrix of the 32 object layers (all pairs collide by default).
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    // Bit mask of the layers that collide with `layer`.
    uint32_t collisionMask(int layer) const;

    // Box2D solver iterations (defaults 8 and 3).
    void setIterations(int velocity, int position);

    // --- queries -------------------------------------------------------------
    // First collider hit along the ray, within distance, on a layer in mask.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers,
                         bool hitTriggers = false) const;
    Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
    // Boxes are centred at `center`, rotated by `angleDegrees`.
    Collider2D* overlapBox(Vec2 center, Vec2 size, float angleDegrees = 0, uint32_t layerMask = kAllLayers,
                           bool hitTriggers = true) const;
    // Appends every overlapping collider to out (each once); returns how many it added.
    int overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& out,
                      uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;

    // Visits every collider of the scene (disabled ones too) in world space.
    void forEachColliderOutline(const std::function<void(const ColliderOutline&)>& fn) const;

    // --- numbers for tests and tools ------------------------------------------
    int64_t stepCount() const { return steps_; }
    int bodyCount() const;           // bodies in Box2D, including colliders' own static ones
    int touchingPairCount() const;   // collider pairs currently touching

    // --- drawing between steps ------------------------------------------------------
    // Puts every moving body where it is at the frame's own time, between where
    // the last two steps left it (see DrawPoses). A body that something moved
    // since the last step, or that jumped further in that step than it can move
    // (a teleport), is drawn where it is.
    void placeForDraw(DrawPoses& poses) const;
    static constexpr float kDrawJumpLimit = 2;  // world units in one step

    // --- frame loop --------------------------------------------------------------
    void fixedStep() override;
    void objectDestroyed(GameObject& o) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Pair;
    class Listener;
    class Filter;

    void addBody(Rigidbody2D& rb);
    static bool hasColliderOnOtherBody(const GameObject& o, const Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void attachCollider(Collider2D& c);
    void detachCollider(Collider2D& c);
    void refilter(int layerA, int layerB);
    void syncBeforeStep();
    void writeBack();
    void rememberDrawPoses();
    struct DrawPlacing {
        Transform* t;
        int depth;
        Vec2 at;
        float angle;
    };
    mutable std::vector<DrawPlacing> drawPlacing_;  // kept between draws: no allocation per frame
    void deliver();
    void deliverPair(size_t index, int what);
    void flushPairsOf(Collider2D& c);
    void beginContact(b2Contact* contact);
    void preSolve(b2Contact* contact);
    void computeCover(Collider2D& box);
    void endContact(b2Contact* contact);
    bool sideGone(const Collider2D* c) const;
    // Bodies start awake and only a step puts them to sleep (or counts their
    // time towards it), so waking bodies before the first step changes nothing.
    bool mayHaveSleepers() const { return steps_ > 0; }

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    Vec2 gravity_{0, -9.81f};
    std::array<uint32_t, 32> layerMasks_;
    int velocityIterations_ = 8, positionIterations_ = 3;
    int64_t steps_ = 0;
    std::vector<Rigidbody2D*> bodies_;     // with a Box2D body
    std::vector<Collider2D*> attached_;    // with a fixture
    std::vector<Collider2D*> allColliders_;// created and not destroyed
    std::vector<Pair> pairs_;
    mutable std::vector<Vec2> outlineScratch_;
    std::vector<b2Fixture*> coverScratch_;
    uint32_t staticVersion_ = 1;        // bumped whenever static geometry changes
    bool delivering_ = false;
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(BodyType type) : type_(type) {}
    ~Rigidbody2D() override;
    const char* typeName() const override { return "Rigidbody2D"; }

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    void setVelocityX(float x) { setVelocity({x, velocity().y}); }
    void setVelocityY(float y) { setVelocity({velocity().x, y}); }
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float drag() const { return drag_; }  // linear damping
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    float mass() const { return mass_; }
    void setMass(float m);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool f);
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void setSleepingAllowed(bool allowed);
    bool isSleeping() const;
    void wakeUp();
    // Off: the body leaves the simulation (its contacts end) but keeps its settings.
    bool simulated() const { return simulated_; }
    void setSimulated(bool s);

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);
    // Moves the body to the point during the next step, with the velocity that
    // takes it there, so bodies resting on a moving platform ride along.
    // Meant for kinematic bodies; after the step the velocity is what it was.
    void movePosition(Vec2 worldPoint);
    void moveRotation(float worldDegrees);

    // Where the body is now (the transform after the last step or teleport).
    Vec2 position() const;
    float rotation() const;  // degrees
    // Teleports now (same as setting the transform).
    void setPosition(Vec2 worldPoint);

    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
    bool inSimulation() const { return body_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onLeaveScene() override;
    void onEnterScene() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void updateMass();
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    int index_ = -1;                 // in world's body list
    std::vector<Collider2D*> colliders_;
    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0;      // radians per second
    float drag_ = 0, angularDrag_ = 0.05f, gravityScale_ = 1, mass_ = 1;
    bool fixedRotation_ = false, sleepingAllowed_ = true, simulated_ = true;
    bool hasMove_ = false, hasMoveRotation_ = false, moveApplied_ = false;
    Vec2 moveTarget_{};
    float moveAngle_ = 0;
    Vec2 savedVelocity_{};
    float savedAngular_ = 0;
    uint64_t poseKey_ = 0;           // transform chain when the body last matched it
    float lastX_ = 0, lastY_ = 0, lastAngle_ = 0;
    // Where the last two steps left the object (after their contact calls), for
    // drawing it between them; drawKey_ is its transform chain after the later one.
    Vec2 drawFrom_{}, drawTo_{};
    float drawFromAngle_ = 0, drawToAngle_ = 0;
    uint64_t drawKey_ = 0;
    int64_t drawStep_ = -1;          // the step drawTo_ was taken after
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The rigidbody this collider moves with (null if it has its own static body).
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // The object of the body it lives on (its own object for a lone static one).
    GameObject* bodyObject() const;
    // In the simulation right now.
    bool inSimulation() const { return fixture_ != nullptr; }
    // World-space bounding box of the collider as it is in the simulation.
    Rect bounds() const;
    bool overlapPoint(Vec2 worldPoint) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onLeaveScene() override;
    void onEnterScene() override;

protected:
    enum class Shape { Box, Edge };
    explicit Collider2D(Shape shape) : shape_(shape) {}
    // Rebuilds the shape after a size or point change.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class BoxCollider2D;
    friend class EdgeCollider2D;
    // Points of the outline in the object's local space.
    int outlineSize() const;
    int localOutline(Vec2* out, int max) const;
    int worldOutline(Vec2* out, int max) const;
    void makeBox(const b2Body* body, b2PolygonShape& shape) const;
    void edgePoints(const b2Body* body, std::vector<b2Vec2>& out) const;
    void refreshShape(bool force);

    Shape shape_;
    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;      // the static body of a collider without a rigidbody
    Rigidbody2D* rigidbody_ = nullptr;
    GameObject* receiverObject_ = nullptr;  // body's object when it is an ancestor, else null
    int index_ = -1;                 // in world's attached list
    int layer_ = 0;
    bool compound_ = false;          // on a descendant of its body's object
    bool registered_ = false;        // in world's list of all colliders
    bool isTrigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f, bounciness_ = 0;
    uint64_t poseKey_ = 0;
    // Static boxes: per face, the stretches that neighbouring static boxes cover.
    struct FaceCover {
        static constexpr int kMax = 4;
        float lo[kMax], hi[kMax];
        int count = 0;
    };
    std::array<FaceCover, 4> cover_{};
    uint32_t coverVersion_ = 0;
    bool coverAny_ = false;

public:
    // Contact listeners of one object, kept until its components change (internal).
    struct Listeners {
        const GameObject* object = nullptr;
        uint64_t stamp = 0;
        std::vector<Component*> list;
        bool collisionStay = false;  // some listener hears contacts that stay
        bool triggerStay = false;
    };

private:
    Listeners ownListeners_, bodyListeners_;
};

// An axis-aligned box (in the object's space), optionally with rounded corners.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : Collider2D(Shape::Box), size_(size) { offset_ = offset; }
    const char* typeName() const override { return "BoxCollider2D"; }

    Vec2 size() const { return size_; }
    // Resizes at run time; contacts that still touch carry on without a new Enter.
    void setSize(Vec2 size);
    // Corner rounding in world units, taken from inside the size (0 = sharp;
    // Box2D's own 0.01 skin always lies outside the size). Raycasts and
    // overlapPoint see the box without its rounding.
    float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float r);

private:
    friend class Collider2D;
    friend class PhysicsWorld;
    Vec2 size_{1, 1};
    float edgeRadius_ = 0;
};

// An open line of segments through points (object space). It is one-sided:
// the solid lies to the right of the line as the points run, and bodies touch
// it only from the left. A ground surface whose points run left to right holds
// up what is above it and lets bodies pass up through it from below. The joints
// are smooth, so bodies slide along it without catching.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() : Collider2D(Shape::Edge) {}
    explicit EdgeCollider2D(std::vector<Vec2> points) : Collider2D(Shape::Edge), points_(std::move(points)) {}
    const char* typeName() const override { return "EdgeCollider2D"; }

    const std::vector<Vec2>& points() const { return points_; }
    // At least two points, neighbours not closer than 0.005.
    void setPoints(std::vector<Vec2> points);

private:
    friend class Collider2D;
    friend class PhysicsWorld;
    std::vector<Vec2> points_;
};

} // namespace eng
