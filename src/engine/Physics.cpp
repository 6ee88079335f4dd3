/*
 * Runs a Box2D world for Rigidbody2D and Collider2D components. fixedStep drives the cycle:
 * syncBeforeStep pushes game-side moves, layers and shapes into Box2D, the step simulates,
 * writeBack copies poses to the transforms, deliver calls contact callbacks, and rememberDrawPoses
 * keeps the poses that placeForDraw blends. During the step the listener only records contacts in
 * pairs_ and switches off seam contacts, so callbacks run once Box2D is unlocked and can change
 * the world. Pose keys and staticVersion_ tell when cached poses and face covers are stale.
 */
#include "engine/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/DrawPoses.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {
namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// attachCollider stores the collider's address in the fixture's user data, and this reads it back.
// The const_cast is there because GetUserData is not a const method.
Collider2D* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Changes whenever a transform from `o` up to (not including) `stop` changes,
// or `o` is re-parented.
uint64_t chainKey(const GameObject* o, const GameObject* stop) {
    // Starts from the parent's address and adds the version of each transform on the way up, so
    // one number stands for the whole chain. Keys are only compared for equality. With stop null
    // the walk goes to the root, which suits world poses; with the body's object as stop it covers
    // only what lies between collider and body.
    uint64_t k = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(o->parent()));
    for (; o && o != stop; o = o->parent()) k += o->transform().version();
    return k;
}

b2BodyType toB2(BodyType t) {
    switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

// The component as a rigidbody, or null. Whether a type is one is worked out
// once per type (a level asks for every component near every collider).
Rigidbody2D* asBody(Component* c) {
    struct Known {
        const std::type_info* type;
        bool body;
    };
    static Known known[64] = {};
    const std::type_info* type = &typeid(*c);
    // A small table indexed by the type_info address: 0x1230 shifted right by 4 is 0x123, and its
    // low six bits give slot 35. Two types that share a slot evict each other, which costs another
    // dynamic_cast but cannot give a wrong answer, because the stored type is compared first. The
    // table is a plain static, so calls must come from one thread.
    Known& k = known[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
    if (k.type != type) k = {type, dynamic_cast<Rigidbody2D*>(c) != nullptr};
    return k.body ? static_cast<Rigidbody2D*>(c) : nullptr;
}

// The nearest rigidbody in the simulation on this object or an ancestor.
Rigidbody2D* nearestBody(const GameObject& o, const Rigidbody2D* except = nullptr) {
    // The search begins at the object itself, so its own body wins over one on an ancestor. Bodies
    // that are not in the simulation are passed over, and the walk goes on upwards.
    for (const GameObject* g = &o; g; g = g->parent())
        for (auto& comp : g->components())
            if (auto* rb = asBody(comp.get()); rb && rb != except && rb->inSimulation()) return rb;
    return nullptr;
}

} // namespace

// Whether an active object from `o` down holds a collider in the simulation
// on a body other than `rb`.
bool PhysicsWorld::hasColliderOnOtherBody(const GameObject& o, const Rigidbody2D& rb) {
    // addBody uses this as a cheap test before it gathers a list of colliders. An inactive branch
    // is skipped as a whole. A collider on its own static body has a null rigidbody_ and therefore
    // counts as being on another body.
    if (!o.activeInHierarchy()) return false;
    for (auto& comp : o.components())
        if (auto* c = componentCast<Collider2D>(comp.get()); c && c->fixture_ && c->rigidbody_ != &rb) return true;
    for (const GameObject* child : o.children())
        if (hasColliderOnOtherBody(*child, rb)) return true;
    return false;
}

namespace {

// Wakes every body whose shapes overlap the box (something appeared or changed there).
class WakeQuery : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
        // Returning true keeps the query going, so the remaining overlapping fixtures are visited
        // too.
        return true;
    }
};

void wakeAround(b2World& world, const b2Fixture* f) {
    WakeQuery q;
    // A chain has one bounding box per segment, so each child is queried separately; a box shape
    // has a single child.
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) world.QueryAABB(&q, f->GetAABB(child));
}

// Wakes the bodies that touch f (it is about to go away).
void wakePartners(b2Fixture* f) {
    // Box2D's contact list also holds pairs whose bounding boxes overlap without the shapes
    // touching, so those neighbours are woken as well. This must run while f still exists, since
    // destroying it removes its contacts from the list.
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        if (k->GetFixtureA() == f || k->GetFixtureB() == f) e->other->SetAwake(true);
    }
}

} // namespace

// ====================================================================== world

struct PhysicsWorld::Pair {
    // One record per pair of colliders, however many Box2D contacts they share. It lives from the
    // first beginContact until deliver or flushPairsOf erases it, and may therefore outlast the
    // contact itself.
    Collider2D* a;
    Collider2D* b;
    b2Contact* contact;       // a touching Box2D contact of the pair, null once none touches
    GameObject* bodyObjectA;  // extra receivers (the bodies' objects when they are ancestors)
    GameObject* bodyObjectB;
    int touching;             // touching Box2D contacts (an edge chain has one per segment)
    Vec2 normal;              // last known, from a to b
    Vec2 impact;              // b's velocity minus a's when the pair began
    // began means the enter callback is still to be sent, ended means no contact touches any more,
    // and dead means the pair is finished. Dead pairs stay in the vector until it is swept, so
    // that indexes held by a running deliver remain valid.
    bool trigger, began, ended, dead;
    bool waiting;             // began as a seam contact; not announced yet
};

class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    // Box2D calls these while it steps, and EndContact also when a fixture or body is destroyed.
    // They must not create or destroy anything in the world; they only update pairs_ or the
    // contact's enabled flag.
    void BeginContact(b2Contact* c) override { w_.beginContact(c); }
    void EndContact(b2Contact* c) override { w_.endContact(c); }
    void PreSolve(b2Contact* c, const b2Manifold*) override { w_.preSolve(c); }

private:
    PhysicsWorld& w_;
};

// Layers are matched here rather than in Box2D's 16-bit filter words so all
// 32 layers work.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = colliderOf(fa);
        const Collider2D* b = colliderOf(fb);
        // Reading a's row is enough because setLayersCollide keeps the matrix symmetric. The
        // layer_ values are clamped to 0..31 when they are stored, so both the index and the shift
        // stay in range.
        return (w_.layerMasks_[a->layer_] >> b->layer_) & 1u;
    }

private:
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
    // All layers collide with each other until setLayersCollide says otherwise. gravity_ then
    // replaces the value given to the b2World constructor. Box2D keeps only raw pointers to the
    // listener and the filter, so this object must own them for as long as the world uses them.
    layerMasks_.fill(kAllLayers);
    world_->SetGravity(toB2(gravity_));
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    pairs_.reserve(256);
    bodies_.reserve(128);
    attached_.reserve(1024);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered forgets the world; Box2D frees the rest.
    world_->SetContactListener(nullptr);
    // Components may be destroyed after the world. Their destructors and callbacks test world_ and
    // body_ or fixture_, so clearing these here keeps them from reaching into freed memory.
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->world_ = nullptr;
        rb->colliders_.clear();
    }
    for (Collider2D* c : allColliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->world_ = nullptr;
        c->registered_ = false;
    }
}

void PhysicsWorld::setGravity(Vec2 g) {
    gravity_ = g;
    world_->SetGravity(toB2(g));
    // A sleeping body is not simulated and would hang where it is under the new gravity until
    // something else woke it.
    for (Rigidbody2D* rb : bodies_) rb->body_->SetAwake(true);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        logError("physics: layer out of range in setLayersCollide");
        return;
    }
    // Nothing changed, so existing contacts need no new filtering and the cached face covers stay
    // valid.
    if (layersCollide(a, b) == collide) return;
    if (collide) {
        // Both rows are set to keep the matrix symmetric: for layers 3 and 5, bit 5 goes into row
        // 3 and bit 3 into row 5. With a equal to b, both lines touch the same bit.
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    } else {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    }
    refilter(a, b);
    ++staticVersion_;  // which static boxes hide each other's faces depends on the matrix
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (layerMasks_[a] >> b) & 1u;
}

uint32_t PhysicsWorld::collisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? layerMasks_[layer] : 0;
}

void PhysicsWorld::setIterations(int velocity, int position) {
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
}

void PhysicsWorld::refilter(int layerA, int layerB) {
    // Refilter makes Box2D test the fixture's existing contacts again at the next step and look
    // for new ones, so the change also reaches colliders that already overlap.
    for (Collider2D* c : attached_)
        if (c->layer_ == layerA || c->layer_ == layerB) c->fixture_->Refilter();
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

int PhysicsWorld::touchingPairCount() const {
    // Counts pairs of colliders, not Box2D contacts: a box resting on three segments of one edge
    // collider counts once. Pairs whose enter has not been sent yet are included.
    int n = 0;
    for (const Pair& p : pairs_)
        if (!p.dead && !p.ended) ++n;
    return n;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    if (rb.body_) return;
    GameObject& o = rb.gameObject();
    b2BodyDef def;
    def.type = toB2(rb.type_);
    // The pose comes from the transform, while motion and settings come from the component's own
    // fields. onDisable saves the velocities there, so a body that is switched off and on again
    // carries on as it was. angularVelocity_ is in radians, as Box2D expects.
    def.position = toB2(o.transform().position().xy());
    def.angle = o.transform().rotation() * kDegToRad;
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.allowSleep = rb.sleepingAllowed_;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.world_ = this;
    rb.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    // The pose is recorded as already synchronised. Without this the next syncBeforeStep would
    // take the new body for one that game code had moved.
    rb.poseKey_ = chainKey(&o, nullptr);
    rb.lastX_ = def.position.x;
    rb.lastY_ = def.position.y;
    rb.lastAngle_ = def.angle;
    rb.updateMass();

    // Colliders here and below that now have this as their nearest body move onto it
    // (none when the body wakes with its object: its colliders come after it).
    if (!hasColliderOnOtherBody(o, rb)) return;
    // Works on a separate list because detaching and attaching edit the world's and the bodies'
    // own collider lists.
    std::vector<Collider2D*> below = o.getComponentsInChildren<Collider2D>();
    for (Collider2D* c : below) {
        // Colliders without a fixture are not in the simulation, and those already on rb need no
        // move. The next test leaves out colliders that have a nearer body of their own between
        // them and rb.
        if (!c->fixture_ || c->rigidbody_ == &rb) continue;
        if (nearestBody(c->gameObject()) != &rb) continue;
        detachCollider(*c);
        attachCollider(*c);
    }
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    const bool closing = rb.scene().closing();
    // Its colliders leave it; those still in play fall back to the next body up
    // (or a static body of their own).
    std::vector<Collider2D*> cols = std::move(rb.colliders_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    rb.colliders_.clear();
    for (Collider2D* c : cols) {
        c->rigidbody_ = nullptr;  // detach must not touch rb's list
        detachCollider(*c);
    }
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    // Removal in constant time: the last body takes the free slot and learns its new index. rb may
    // itself be the last one, so its index_ is set to -1 only after the swap.
    const int i = rb.index_;
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = i;
    bodies_.pop_back();
    rb.index_ = -1;
    // When the whole object goes inactive its colliders go too; nothing to move.
    if (closing || !rb.gameObject().activeInHierarchy()) return;
    // attachCollider searches for the nearest body afresh, so a collider may land on an ancestor's
    // body or get a static one. Disabled or destroyed colliders stay out.
    for (Collider2D* c : cols)
        if (c->isActiveAndEnabled() && !c->gameObject().isDestroyed()) attachCollider(*c);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::attachCollider(Collider2D& c) {
    if (c.fixture_) return;
    GameObject& o = c.gameObject();
    // These cases leave the collider without a fixture, and the rest of the code reads a null
    // fixture_ as "not in the simulation".
    if (!c.isActiveAndEnabled() || o.isDestroyed() || o.scene().closing()) return;
    c.world_ = this;
    Rigidbody2D* rb = nearestBody(o);
    b2Body* body;
    if (rb) {
        body = rb->body_;
        c.rigidbody_ = rb;
        // A compound collider sits on a descendant of the body's object. Its shape must then be
        // expressed in the body's frame, and the body's object becomes an extra receiver of
        // contact callbacks.
        c.compound_ = &rb->gameObject() != &o;
        c.receiverObject_ = c.compound_ ? &rb->gameObject() : nullptr;
        rb->colliders_.push_back(&c);
        // Only the transforms between the collider and its body matter here, because the body's
        // own motion carries the shape along. A collider on the body's own object stores 0: the
        // body's key covers its changes in syncBeforeStep.
        c.poseKey_ = c.compound_ ? chainKey(&o, &rb->gameObject()) : 0;
    } else {
        // With no rigidbody above it, the collider gets a static body of its own at the object's
        // pose. detachCollider destroys that body together with the fixture.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(o.transform().position().xy());
        def.angle = o.transform().rotation() * kDegToRad;
        c.ownBody_ = world_->CreateBody(&def);
        body = c.ownBody_;
        c.rigidbody_ = nullptr;
        c.compound_ = false;
        c.receiverObject_ = nullptr;
        c.poseKey_ = chainKey(&o, nullptr);
    }
    // The layer is used as an array index and as a shift count, so it is forced into 0..31.
    c.layer_ = std::clamp(o.layer(), 0, 31);

    b2FixtureDef fd;
    // Density 1 only gives the body its shape: updateMass reads the centre and inertia that result
    // and then scales them to the explicit mass.
    fd.density = 1;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.isSensor = c.isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);

    if (c.shape_ == Collider2D::Shape::Box) {
        b2PolygonShape poly;
        c.makeBox(body, poly);
        fd.shape = &poly;
        // Box2D clones the shape when it creates the fixture, so the local one may go out of
        // scope.
        c.fixture_ = body->CreateFixture(&fd);
    } else {
        std::vector<b2Vec2> pts;
        c.edgePoints(body, pts);
        if (pts.size() >= 2) {
            b2ChainShape chain;
            // A chain needs a neighbour point beyond each end. These extend the first and last
            // segments in a straight line: with points (0,0) and (1,0), the point before the start
            // is (-1,0).
            const b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
            const b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
            chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
            fd.shape = &chain;
            c.fixture_ = body->CreateFixture(&fd);
        } else {
            logWarning("physics: edge collider on \"" + o.name() + "\" needs two points at least 0.005 apart");
        }
    }
    if (!c.fixture_) {
        // Nothing to simulate; undo the bookkeeping.
        if (c.rigidbody_) std::erase(c.rigidbody_->colliders_, &c);
        if (c.ownBody_) world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
        c.rigidbody_ = nullptr;
        c.receiverObject_ = nullptr;
        return;
    }
    // The index is what lets detachCollider remove the collider without a search.
    c.index_ = static_cast<int>(attached_.size());
    attached_.push_back(&c);
    // A new static shape may hide faces of its neighbours, so the covers computed so far become
    // stale.
    if (body->GetType() == b2_staticBody) ++staticVersion_;
    if (rb) rb->updateMass();
    // A resting body does not notice a shape that appears beside or inside it, so bodies around
    // the new fixture are woken. The query is skipped when mayHaveSleepers() says there is no
    // need.
    if (mayHaveSleepers()) wakeAround(*world_, c.fixture_);
}

void PhysicsWorld::detachCollider(Collider2D& c) {
    if (!c.fixture_) return;
    b2Fixture* f = c.fixture_;
    c.fixture_ = nullptr;  // Box2D's end-of-contact calls still find the collider through the fixture
    if (f->GetBody()->GetType() == b2_staticBody) ++staticVersion_;
    // Must come before the fixture is destroyed, because it walks the contacts that the
    // destruction removes. A closing scene has no use for woken bodies.
    if (!c.scene().closing()) wakePartners(f);
    // Destroying the collider's own static body takes the fixture with it; a shared body loses
    // just this fixture. In both cases Box2D reports the end of touching contacts, which reaches
    // endContact before the call returns.
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else {
        f->GetBody()->DestroyFixture(f);
    }
    const int i = c.index_;
    attached_[i] = attached_.back();
    attached_[i]->index_ = i;
    attached_.pop_back();
    c.index_ = -1;
    // removeBody clears rigidbody_ beforehand, so this part is skipped when the body itself is
    // going away. Otherwise the body's mass distribution is worked out again without this shape.
    if (Rigidbody2D* rb = c.rigidbody_) {
        std::erase(rb->colliders_, &c);
        if (rb->body_) rb->updateMass();
    }
    c.rigidbody_ = nullptr;
    c.receiverObject_ = nullptr;
    c.compound_ = false;
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::beginContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    for (Pair& p : pairs_) {
        // A dead pair is not revived. If its colliders touch again, a new pair is made and a new
        // enter is sent.
        if (p.dead) continue;
        // Box2D may hand over the two fixtures in either order, so both are compared. A further
        // contact of a known pair, such as the next segment of a chain, only raises the count.
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) {
            if (p.touching++ == 0) p.ended = false;  // stopped and started again within one step
            p.contact = contact;
            return;
        }
    }
    Pair p{};
    p.a = a;
    p.b = b;
    p.contact = contact;
    // The receivers are copied into the pair because detachCollider clears receiverObject_, and
    // the exit callback may be sent after that.
    p.bodyObjectA = a->receiverObject_;
    p.bodyObjectB = b->receiverObject_;
    p.touching = 1;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p.began = true;
    // Velocities before this step resolves the contact.
    p.impact = fromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity() -
                      contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    pairs_.push_back(p);
}

void PhysicsWorld::endContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    for (Pair& p : pairs_) {
        if (p.dead) continue;
        if (!((p.a == a && p.b == b) || (p.a == b && p.b == a))) continue;
        // The pair ends only with its last contact. A box moving from one chain segment to the
        // next goes from 2 touching contacts to 1, which is no exit. The contact pointer is
        // dropped because Box2D may free the contact after this call.
        if (--p.touching <= 0) {
            p.touching = 0;
            p.ended = true;
            p.contact = nullptr;
        } else if (p.contact == contact) {
            // Another segment of the same pair still touches; keep that one.
            p.contact = nullptr;
            // Looks through the body's contacts for another one between the same two fixtures. The
            // ending contact may still be in the list, so it is skipped by address.
            for (b2ContactEdge* e = fa->GetBody()->GetContactList(); e; e = e->next) {
                b2Contact* k = e->contact;
                if (k == contact || !k->IsTouching()) continue;
                if ((k->GetFixtureA() == fa && k->GetFixtureB() == fb) ||
                    (k->GetFixtureA() == fb && k->GetFixtureB() == fa)) {
                    p.contact = k;
                    break;
                }
            }
        }
        return;
    }
}

// ---------------------------------------------------------------- seams
//
// Where static boxes sit side by side, the faces they share are inside solid
// ground, yet Box2D may still pick one as a contact normal for a box sliding
// over the seam (its "ghost" collisions), which stops the slider dead. Each
// static box keeps, per face, the stretches covered by neighbouring static
// boxes; a contact whose normal is such a face and whose points all lie on
// covered stretches is switched off for that step.

namespace {
constexpr float kCoverReach = 0.05f;  // a neighbour must reach this far past the face
// Two polygon skins and one slop: with Box2D's default constants 2 * 0.01 + 0.005 = 0.025.
// Stretches that lie closer together than this are merged into one.
constexpr float kCoverTolerance = 2 * b2_polygonRadius + b2_linearSlop;

// Face order of b2PolygonShape::SetAsBox: bottom, right, top, left.
const b2Vec2 kFaceNormals[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// Gives the extents of a four-cornered polygon in the frame that `to` leads to, without its skin.
// It returns false if the box is turned by more than about 0.8 degrees from the axes; quarter
// turns pass, since each normal then still lies along an axis.
bool boxExtents(const b2PolygonShape& poly, const b2Transform& to, b2Vec2& lo, b2Vec2& hi) {
    if (poly.m_count != 4) return false;
    for (int i = 0; i < 4; ++i) {
        const b2Vec2 n = b2Mul(to.q, poly.m_normals[i]);
        if (std::fabs(n.x) < 0.9999f && std::fabs(n.y) < 0.9999f) return false;  // not axis-aligned
    }
    lo = hi = b2Mul(to, poly.m_vertices[0]);
    for (int i = 1; i < 4; ++i) {
        const b2Vec2 v = b2Mul(to, poly.m_vertices[i]);
        lo = b2Min(lo, v);
        hi = b2Max(hi, v);
    }
    return true;
}

class CoverQuery : public b2QueryCallback {
public:
    explicit CoverQuery(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        // Triggers are not solid, moving bodies may leave at any step, and chains have no box
        // faces, so none of these can hide a face.
        if (!f->IsSensor() && f->GetBody()->GetType() == b2_staticBody && f->GetType() == b2Shape::e_polygon)
            out_.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};
} // namespace

void PhysicsWorld::computeCover(Collider2D& x) {
    // The version is stored before any early return, so a box that cannot have covers is not
    // examined again until the static world changes.
    x.coverVersion_ = staticVersion_;
    x.coverAny_ = false;
    for (auto& f : x.cover_) f.count = 0;
    b2Fixture* fx = x.fixture_;
    const auto& poly = *static_cast<const b2PolygonShape*>(fx->GetShape());
    const b2Transform& xf = fx->GetBody()->GetTransform();
    b2Vec2 lo, hi;
    // With the identity transform the extents are in the frame of x's own body, where its faces
    // are axis-aligned unless the shape itself is turned relative to the body.
    b2Transform identity;
    identity.SetIdentity();
    if (!boxExtents(poly, identity, lo, hi)) return;

    b2AABB area = fx->GetAABB(0);
    // Widened so that neighbours across a small gap are found as well.
    area.lowerBound -= b2Vec2(kCoverReach, kCoverReach);
    area.upperBound += b2Vec2(kCoverReach, kCoverReach);
    coverScratch_.clear();
    CoverQuery query(coverScratch_);
    world_->QueryAABB(&query, area);
    const uint32_t xMask = collisionMask(x.gameObject().layer());
    for (b2Fixture* fz : coverScratch_) {
        if (fz == fx) continue;
        // Only a box that meets the same layers is part of the same surface: a wall
        // that stops the player alone does not hide the ground's top from anything else.
        if (collisionMask(colliderOf(fz)->gameObject().layer()) != xMask) continue;
        const auto& pz = *static_cast<const b2PolygonShape*>(fz->GetShape());
        // z's box in x's frame.
        const b2Transform zToX = b2MulT(xf, fz->GetBody()->GetTransform());
        b2Vec2 zlo, zhi;
        if (!boxExtents(pz, zToX, zlo, zhi)) continue;
        // The largest gap that still counts as touching. The radii are part of it because makeBox
        // pulls the corners of a rounded box inwards: with both radii at 0.03 the cores of
        // adjacent boxes stand 0.04 apart, and the limit is 0.065.
        const float touch = poly.m_radius + pz.m_radius + b2_linearSlop;
        for (int face = 0; face < 4; ++face) {
            // Distance outwards from the face to z's near and far sides, and the stretch along it.
            float nearSide, farSide, a, b, faceLo, faceHi;
            // Example for the right face: x spans 0..1 and its neighbour 1..2 horizontally, so
            // nearSide is 0 and farSide is 1. The stretch a..b is the neighbour's vertical span,
            // since that is the direction the face runs in. The other faces do the same with axes
            // or signs swapped.
            switch (face) {
            case 0: nearSide = lo.y - zhi.y; farSide = lo.y - zlo.y; a = zlo.x; b = zhi.x; faceLo = lo.x; faceHi = hi.x; break;
            case 1: nearSide = zlo.x - hi.x; farSide = zhi.x - hi.x; a = zlo.y; b = zhi.y; faceLo = lo.y; faceHi = hi.y; break;
            case 2: nearSide = zlo.y - hi.y; farSide = zhi.y - hi.y; a = zlo.x; b = zhi.x; faceLo = lo.x; faceHi = hi.x; break;
            default: nearSide = lo.x - zhi.x; farSide = lo.x - zlo.x; a = zlo.y; b = zhi.y; faceLo = lo.y; faceHi = hi.y; break;
            }
            // The neighbour must begin close to the face and reach some way beyond it. A box that
            // ends level with the face leaves it exposed.
            if (nearSide > touch || farSide < kCoverReach) continue;
            // Clipped to the face. Boxes that only meet at a corner leave an empty stretch and are
            // dropped.
            a = std::max(a, faceLo);
            b = std::min(b, faceHi);
            if (b <= a) continue;
            Collider2D::FaceCover& c = x.cover_[face];
            // Merge with an overlapping stretch, else keep it if there is room.
            bool merged = false;
            for (int i = 0; i < c.count && !merged; ++i)
                if (a <= c.hi[i] + kCoverTolerance && b >= c.lo[i] - kCoverTolerance) {
                    c.lo[i] = std::min(c.lo[i], a);
                    c.hi[i] = std::max(c.hi[i], b);
                    merged = true;
                }
            // Each face has a fixed number of slots. A stretch that finds none free is left out,
            // and that part of the face goes on colliding as usual.
            if (!merged && c.count < Collider2D::FaceCover::kMax) {
                c.lo[c.count] = a;
                c.hi[c.count] = b;
                ++c.count;
            }
            x.coverAny_ = true;
        }
    }
}

void PhysicsWorld::preSolve(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const b2BodyType ta = fa->GetBody()->GetType(), tb = fb->GetBody()->GetType();
    // Only contacts between a static and a dynamic body are considered; x is the static side.
    bool xIsA;
    if (ta == b2_staticBody && tb == b2_dynamicBody)
        xIsA = true;
    else if (tb == b2_staticBody && ta == b2_dynamicBody)
        xIsA = false;
    else
        return;
    b2Fixture* fx = xIsA ? fa : fb;
    if (fx->GetType() != b2Shape::e_polygon) return;
    Collider2D* x = colliderOf(fx);
    // Covers are computed on demand, the first time a box is touched after staticVersion_ changed,
    // so static boxes that nothing touches cost no work.
    if (x->coverVersion_ != staticVersion_) computeCover(*x);
    if (!x->coverAny_) return;
    const b2Manifold* m = contact->GetManifold();
    if (m->pointCount == 0) return;

    // The normal from x towards the other side, in x's frame.
    const b2Transform& xf = fx->GetBody()->GetTransform();
    b2Vec2 n;
    // In a face manifold localNormal belongs to the reference shape. When that is x, the normal is
    // already in x's frame and points outwards. In the other cases the world normal, which runs
    // from A to B, is turned to point away from x and rotated into its frame.
    if ((m->type == b2Manifold::e_faceA && xIsA) || (m->type == b2Manifold::e_faceB && !xIsA)) {
        n = m->localNormal;  // x's own face
    } else {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        n = b2MulT(xf.q, xIsA ? wm.normal : -wm.normal);
    }
    int face = -1;
    // The normal must lie within about 2.6 degrees of a face direction. A slanted normal, as from
    // hitting a corner, matches no face and the contact stays on.
    for (int i = 0; i < 4; ++i)
        if (b2Dot(n, kFaceNormals[i]) > 0.999f) face = i;
    if (face < 0) return;
    const Collider2D::FaceCover& cover = x->cover_[face];
    if (cover.count == 0) return;

    // Points sit up to the two skins beyond the face's ends.
    const float tolerance = fa->GetShape()->m_radius + fb->GetShape()->m_radius + b2_linearSlop;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // All points must lie on covered stretches. One point on an exposed part of the face means the
    // contact is real, and it is kept.
    for (int k = 0; k < m->pointCount; ++k) {
        const b2Vec2 p = b2MulT(xf, wm.points[k]);
        // The coordinate along the face: x for bottom and top, y for the two sides.
        const float t = (face == 0 || face == 2) ? p.x : p.y;
        bool covered = false;
        for (int i = 0; i < cover.count && !covered; ++i)
            covered = t >= cover.lo[i] - tolerance && t <= cover.hi[i] + tolerance;
        if (!covered) return;
    }
    // This holds for the current step only, since Box2D enables a contact again before the next
    // PreSolve. deliver later reads the same flag to hold back the enter callback.
    contact->SetEnabled(false);
}

// A side is gone once its object is marked destroyed; merely being disabled does not count. The
// collider must still be in memory, which is why onDestroy flushes its pairs.
bool PhysicsWorld::sideGone(const Collider2D* c) const { return c->gameObject().isDestroyed(); }

void PhysicsWorld::objectDestroyed(GameObject& o) {
    // Pairs last over many steps, so the extra receivers that point at this object are cleared
    // before it goes. The colliders' own objects are handled by flushPairsOf.
    for (Pair& p : pairs_) {
        if (p.bodyObjectA == &o) p.bodyObjectA = nullptr;
        if (p.bodyObjectB == &o) p.bodyObjectB = nullptr;
    }
}

namespace {
enum What { kEnter, kStay, kExit };

// The components of o that hear contacts (every one but the physics
// components themselves), cached on the collider until o's components change.
const std::vector<Component*>* listenersOf(GameObject* o, Collider2D::Listeners& cache) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return nullptr;
    // The list is rebuilt when the receiver is another object or its component stamp has moved on.
    // The stay flags are true if at least one listener wants stay calls, which lets deliverPair
    // skip resting contacts.
    if (cache.object != o || cache.stamp != o->componentStamp()) {
        cache.object = o;
        cache.stamp = o->componentStamp();
        cache.list.clear();
        cache.collisionStay = cache.triggerStay = false;
        for (auto& comp : o->components()) {
            Component* k = comp.get();
            if (dynamic_cast<Rigidbody2D*>(k) || dynamic_cast<Collider2D*>(k)) continue;
            cache.list.push_back(k);
            cache.collisionStay = cache.collisionStay || k->hearsCollisionStay();
            cache.triggerStay = cache.triggerStay || k->hearsTriggerStay();
        }
    }
    // An empty list is returned as null, so callers need a single test for "nobody hears this".
    return cache.list.empty() ? nullptr : &cache.list;
}

// Calls fn on each listener that is enabled, while o is alive and active.
template <class Fn>
void sendTo(GameObject* o, const std::vector<Component*>* list, Fn&& fn) {
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        // Checked before each call, because the listener before may have destroyed or deactivated
        // the object. The loop goes by index and reads the size again each time, since a callback
        // can cause the cached list to be rebuilt.
        if (o->isDestroyed() || !o->activeInHierarchy()) return;
        Component* k = (*list)[i];
        if (k->isActiveAndEnabled()) fn(*k);
    }
}

Vec2 bodyVelocity(const Collider2D* c) {
    const Rigidbody2D* rb = c->attachedRigidbody();
    // A collider without a rigidbody is part of the static world and counts as standing still.
    return rb ? rb->velocity() : Vec2{};
}
} // namespace

void PhysicsWorld::deliverPair(size_t index, int what) {
    const Pair p = pairs_[index];  // a callback may change the stored pair
    GameObject* oa = &p.a->gameObject();
    GameObject* ob = &p.b->gameObject();
    // When the body sits on the collider's own object, that object is already a receiver, so the
    // second entry is dropped to avoid calling its listeners twice.
    GameObject* ba = p.bodyObjectA != oa ? p.bodyObjectA : nullptr;
    GameObject* bb = p.bodyObjectB != ob ? p.bodyObjectB : nullptr;
    // A destroyed side is told nothing, but the other side still hears the exit.
    const bool aLive = !sideGone(p.a), bLive = !sideGone(p.b);
    const auto* la = aLive ? listenersOf(oa, p.a->ownListeners_) : nullptr;
    const auto* lba = aLive ? listenersOf(ba, p.a->bodyListeners_) : nullptr;
    const auto* lb = bLive ? listenersOf(ob, p.b->ownListeners_) : nullptr;
    const auto* lbb = bLive ? listenersOf(bb, p.b->bodyListeners_) : nullptr;
    if (!la && !lba && !lb && !lbb) return;  // nobody is listening
    if (what == kStay) {
        // Contacts that stay are sent every step: skip the work when no side hears them.
        auto hears = [&](const Collider2D::Listeners& c, const std::vector<Component*>* l) {
            return l && (p.trigger ? c.triggerStay : c.collisionStay);
        };
        if (!hears(p.a->ownListeners_, la) && !hears(p.a->bodyListeners_, lba) && !hears(p.b->ownListeners_, lb) &&
            !hears(p.b->bodyListeners_, lbb))
            return;
    }

    if (p.trigger) {
        // Makes a callback bound to the other collider; what decides which of the three methods is
        // called.
        auto send = [what](Collider2D& other) {
            return [what, &other](Component& k) {
                if (what == kEnter)
                    k.onTriggerEnter(other);
                else if (what == kStay)
                    k.onTriggerStay(other);
                else
                    k.onTriggerExit(other);
            };
        };
        sendTo(oa, la, send(*p.b));
        sendTo(ba, lba, send(*p.b));
        sendTo(ob, lb, send(*p.a));
        sendTo(bb, lbb, send(*p.a));
        return;
    }

    // Both views are made before any callback runs: a callback may end the contact.
    Collision2D ca, cb;
    Vec2 normal = p.normal;
    int count = 0;
    std::array<Vec2, 2> points{};
    // An exit has no contact points left to read, so it goes out with a count of 0 and the last
    // known normal.
    if (what != kExit && p.contact) {
        b2WorldManifold wm;
        p.contact->GetWorldManifold(&wm);
        count = p.contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) points[i] = fromB2(wm.points[i]);
        // The manifold normal runs from fixture A to fixture B. A contact
        // switched off at a seam keeps the last real normal.
        if (p.contact->IsEnabled()) {
            normal = fromB2(wm.normal);
            // endContact or beginContact may have switched the pair to a contact whose fixtures
            // come in the opposite order, so the normal is turned to run from p.a to p.b.
            if (colliderOf(p.contact->GetFixtureA()) != p.a) normal = -normal;
            // Written through the index because p is a copy; the exit will need this value.
            pairs_[index].normal = normal;
        }
    }
    // By now the solver has changed the velocities, so an enter reports those stored by
    // beginContact. Stay and exit report the current difference.
    const Vec2 rel = what == kEnter ? p.impact : bodyVelocity(p.b) - bodyVelocity(p.a);
    ca.collider = p.b;
    ca.rigidbody = p.b->attachedRigidbody();
    ca.gameObject = ob;
    ca.ownCollider = p.a;
    ca.ownRigidbody = p.a->attachedRigidbody();
    // Each side gets the normal that points from the other towards itself. If a falls at 5 onto
    // ground b, the normal from a to b is (0,-1) and rel is (0,5): a receives (0,1) and (0,5), b
    // receives (0,-1) and (0,-5).
    ca.normal = -normal;
    ca.relativeVelocity = rel;
    ca.contactCount = count;
    ca.points = points;
    cb.collider = p.a;
    cb.rigidbody = p.a->attachedRigidbody();
    cb.gameObject = oa;
    cb.ownCollider = p.b;
    cb.ownRigidbody = p.b->attachedRigidbody();
    cb.normal = normal;
    cb.relativeVelocity = -rel;
    cb.contactCount = count;
    cb.points = points;

    auto send = [what](const Collision2D& col) {
        return [what, &col](Component& k) {
            if (what == kEnter)
                k.onCollisionEnter(col);
            else if (what == kStay)
                k.onCollisionStay(col);
            else
                k.onCollisionExit(col);
        };
    };
    sendTo(oa, la, send(ca));
    sendTo(ba, lba, send(ca));
    sendTo(ob, lb, send(cb));
    sendTo(bb, lbb, send(cb));
}

void PhysicsWorld::deliver() {
    // While this is set, flushPairsOf only marks pairs dead. Erasing them would shift the indexes
    // used by the loops below.
    delivering_ = true;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].dead) continue;
        if (sideGone(pairs_[i].a) || sideGone(pairs_[i].b)) {
            // A pair that never announced itself ends silently.
            pairs_[i].dead = true;
            if (!pairs_[i].began) deliverPair(i, kExit);
            continue;
        }
        if (pairs_[i].began) {
            // A contact switched off at a seam is not announced until it is real;
            // if it ends first, it ends unheard.
            const b2Contact* k = pairs_[i].contact;
            if (pairs_[i].ended && pairs_[i].waiting) {
                pairs_[i].dead = true;
                continue;
            }
            if (k && !k->IsEnabled() && !pairs_[i].ended) {
                pairs_[i].waiting = true;
                continue;
            }
            // Cleared before the callbacks run: if one of them destroys a collider, flushPairsOf
            // then sees that the enter went out and sends the matching exit.
            pairs_[i].began = false;
            deliverPair(i, kEnter);
        } else if (!pairs_[i].ended) {
            deliverPair(i, kStay);
        }
        // A contact that began and ended within one step gets both its enter and its exit here.
        // The pair is marked dead before the exit is sent, so a callback that destroys one of the
        // colliders cannot cause a second exit.
        if (!pairs_[i].dead && (pairs_[i].ended || sideGone(pairs_[i].a) || sideGone(pairs_[i].b))) {
            pairs_[i].dead = true;
            deliverPair(i, kExit);
        }
    }
    // Objects destroyed by the callbacks: their partners hear the exit now.
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        for (size_t i = 0; i < pairs_.size(); ++i) {
            if (pairs_[i].dead || !(sideGone(pairs_[i].a) || sideGone(pairs_[i].b))) continue;
            pairs_[i].dead = true;
            deliverPair(i, kExit);
            any = true;
        }
        if (!any) break;
    }
    std::erase_if(pairs_, [](const Pair& p) { return p.dead; });
    delivering_ = false;
}

void PhysicsWorld::flushPairsOf(Collider2D& c) {
    const bool closing = c.scene().closing();
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].dead || (pairs_[i].a != &c && pairs_[i].b != &c)) continue;
        pairs_[i].dead = true;
        // A pair whose enter was never sent ends without an exit, and a closing scene sends none
        // at all.
        if (!closing && !pairs_[i].began) deliverPair(i, kExit);
    }
    if (!delivering_) std::erase_if(pairs_, [](const Pair& p) { return p.dead; });
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::syncBeforeStep() {
    // Bodies: leave when destroyed, teleport when game code moved them.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        GameObject& o = rb->gameObject();
        b2Body* body = rb->body_;
        // The body of a destroyed object is only switched off here, which keeps it out of the
        // step; removeBody frees it later.
        if (o.isDestroyed()) {
            if (body->IsEnabled()) body->SetEnabled(false);
            continue;
        }
        const uint64_t key = chainKey(&o, nullptr);
        // The key is a cheap first test. It also changes when only the scale or a parent did, so
        // the pose itself is compared before the body is teleported. An unchanged pose keeps the
        // body's sleep state.
        if (key != rb->poseKey_) {
            rb->poseKey_ = key;
            const Transform& t = o.transform();
            const Vec2 p = t.position().xy();
            const float angle = t.rotation() * kDegToRad;
            if (p.x != rb->lastX_ || p.y != rb->lastY_ || angle != rb->lastAngle_) {
                body->SetTransform(toB2(p), angle);
                body->SetAwake(true);
                if (rb->type_ == BodyType::Static) ++staticVersion_;
                rb->lastX_ = p.x;
                rb->lastY_ = p.y;
                rb->lastAngle_ = angle;
            }
            // Scale may have changed too.
            for (Collider2D* c : rb->colliders_) c->refreshShape(false);
        }
        if (rb->hasMove_ || rb->hasMoveRotation_) {
            // A requested move is turned into the velocity that covers it in one step: 0.1 units
            // in a step of 0.02 s is 5 units per second. The body thus pushes what is in its way
            // instead of jumping through it. Both velocities are saved, even when only one kind of
            // move was asked for, and writeBack restores both.
            rb->savedVelocity_ = fromB2(body->GetLinearVelocity());
            rb->savedAngular_ = body->GetAngularVelocity();
            const float inv = 1.f / Time::kFixedDeltaTime;
            if (rb->hasMove_) {
                const b2Vec2 d = toB2(rb->moveTarget_) - body->GetPosition();
                body->SetLinearVelocity(inv * d);
            }
            if (rb->hasMoveRotation_) body->SetAngularVelocity((rb->moveAngle_ - body->GetAngle()) * inv);
            body->SetAwake(true);
            rb->hasMove_ = rb->hasMoveRotation_ = false;
            rb->moveApplied_ = true;
        }
    }
    // Colliders: leave when destroyed, follow layer and transform changes.
    for (size_t i = 0; i < attached_.size(); ++i) {
        Collider2D* c = attached_[i];
        GameObject& o = c->gameObject();
        if (o.isDestroyed()) {
            // Detaching moves the last collider into slot i, so the index steps back to visit it.
            // At i = 0 the unsigned value wraps around, and the loop's increment brings it back to
            // 0.
            detachCollider(*c);
            --i;  // the last one moved into this slot
            continue;
        }
        if (o.layer() != c->layer_) {
            c->layer_ = std::clamp(o.layer(), 0, 31);
            // Box2D decides on a contact when the boxes first overlap, so a new layer needs an
            // explicit refilter to affect contacts that exist already.
            c->fixture_->Refilter();
        }
        if (c->ownBody_) {
            const uint64_t key = chainKey(&o, nullptr);
            if (key != c->poseKey_) {
                c->poseKey_ = key;
                // The collider had no rigidbody above it before, so finding one means it must
                // leave its own static body. Attaching appends it to the list, where this loop
                // meets it again with a fresh key.
                if (nearestBody(o)) {  // moved under a rigidbody
                    detachCollider(*c);
                    attachCollider(*c);
                    --i;
                    continue;
                }
                const Transform& t = o.transform();
                // Bodies resting on the collider are woken before it moves, while their contacts
                // still exist, and those at the new place afterwards. Otherwise a sleeping box
                // would float where the ground used to be.
                wakePartners(c->fixture_);
                c->ownBody_->SetTransform(toB2(t.position().xy()), t.rotation() * kDegToRad);
                ++staticVersion_;
                wakeAround(*world_, c->fixture_);
                c->refreshShape(false);
            }
        } else if (c->compound_) {
            // The key stops below the body's object, so the body's own motion does not trigger a
            // rebuild; only a change between the two does.
            const uint64_t key = chainKey(&o, &c->rigidbody_->gameObject());
            if (key != c->poseKey_) {
                c->poseKey_ = key;
                if (nearestBody(o) != c->rigidbody_) {  // re-parented away from its body
                    detachCollider(*c);
                    attachCollider(*c);
                    --i;
                    continue;
                }
                c->refreshShape(false);
            }
        }
    }
}

void PhysicsWorld::writeBack() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        b2Body* body = rb->body_;
        // Gives back the velocity the body had before its move was applied, so that the move
        // leaves no momentum behind. This comes before the sleep test, because it applies to
        // sleeping bodies too.
        if (rb->moveApplied_) {
            body->SetLinearVelocity(toB2(rb->savedVelocity_));
            body->SetAngularVelocity(rb->savedAngular_);
            rb->moveApplied_ = false;
        }
        if (!body->IsAwake() || !body->IsEnabled()) continue;
        const b2Vec2 p = body->GetPosition();
        const float angle = body->GetAngle();
        // An exact comparison works because the last values are copies of what Box2D returned.
        // Leaving the transform alone also leaves its version alone, and with it the keys of the
        // objects below.
        if (p.x == rb->lastX_ && p.y == rb->lastY_ && angle == rb->lastAngle_) continue;
        GameObject& o = rb->gameObject();
        if (o.isDestroyed()) continue;
        Transform& t = o.transform();
        if (p.x != rb->lastX_ || p.y != rb->lastY_) t.setPosition(fromB2(p));
        if (angle != rb->lastAngle_) t.setRotation(angle * kRadToDeg);
        rb->lastX_ = p.x;
        rb->lastY_ = p.y;
        rb->lastAngle_ = angle;
        // The key is taken after the transform was written, so the next syncBeforeStep does not
        // mistake this write for a move by game code. The angle passes through degrees on the way,
        // and reading it back could differ by rounding.
        rb->poseKey_ = chainKey(&o, nullptr);
    }
}

void PhysicsWorld::fixedStep() {
    // The order matters. Poses are written back before deliver, so callbacks see objects where the
    // step left them. Draw poses are taken last, so they include what the callbacks moved, and
    // after steps_ went up, because rememberDrawPoses compares with steps_ - 1.
    syncBeforeStep();
    world_->Step(Time::kFixedDeltaTime, velocityIterations_, positionIterations_);
    ++steps_;
    writeBack();
    deliver();
    rememberDrawPoses();
}

// ---------------------------------------------------------------- drawing between steps

void PhysicsWorld::rememberDrawPoses() {
    for (Rigidbody2D* rb : bodies_) {
        if (rb->type_ == BodyType::Static) continue;
        GameObject& o = rb->gameObject();
        if (o.isDestroyed()) continue;
        const Transform& t = o.transform();
        const Vec2 p = t.position().xy();
        const float a = t.rotation();
        const bool continues = rb->drawStep_ == steps_ - 1;  // it was here after the step before too
        // The end of the previous step becomes the start of this one. A body that was not recorded
        // at the step before starts and ends at its current pose, so it does not slide in from an
        // old place.
        rb->drawFrom_ = continues ? rb->drawTo_ : p;
        rb->drawFromAngle_ = continues ? rb->drawToAngle_ : a;
        rb->drawTo_ = p;
        rb->drawToAngle_ = a;
        rb->drawKey_ = chainKey(&o, nullptr);
        rb->drawStep_ = steps_;
    }
}

void PhysicsWorld::placeForDraw(DrawPoses& poses) const {
    // The draw runs one step behind the game, at the frame's time between the
    // last two steps: that keeps every drawn path on the one the physics took.
    const float back = 1 - DrawPoses::stepFraction();
    // The frame falls on the latest step, where the transforms already are.
    if (back <= 0) return;
    std::vector<DrawPlacing>& placing = drawPlacing_;
    placing.clear();
    for (const Rigidbody2D* rb : bodies_) {
        if (rb->drawStep_ != steps_) continue;  // not seen after the latest step (new, or static)
        GameObject& o = rb->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        // A changed key means game code moved the object or a parent after the step; blending
        // would draw it on a path it never took.
        if (chainKey(&o, nullptr) != rb->drawKey_) continue;  // moved since: drawn where it is
        const Vec2 d = rb->drawTo_ - rb->drawFrom_;
        float turn = rb->drawToAngle_ - rb->drawFromAngle_;
        if (d.x == 0 && d.y == 0 && turn == 0) continue;
        // A distance this large within one step is taken as a teleport and is not smoothed.
        if (std::fabs(d.x) > kDrawJumpLimit || std::fabs(d.y) > kDrawJumpLimit) continue;
        // From 5 to 355 degrees the difference of 350 becomes -10, so the body is drawn turning
        // back by 10.
        turn = std::remainder(turn, 360.f);  // the short way round
        int depth = 0;
        for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
        // The pose is measured back from the latest one: at a step fraction of 0.25, back is 0.75,
        // and a body that went from 2 to 4 is drawn at 4 - 2 * 0.75 = 2.5.
        placing.push_back({&o.transform(), depth, rb->drawTo_ - d * back, rb->drawToAngle_ - turn * back});
    }
    // Outer objects first: an inner body is then placed by its own pose, whatever its parent
    // did (bodies at one depth are not each other's ancestors, so their order does not matter).
    std::sort(placing.begin(), placing.end(),
              [](const DrawPlacing& a, const DrawPlacing& b) { return a.depth < b.depth; });
    for (const DrawPlacing& p : placing) poses.place(*p.t, Vec3(p.at, p.t->position().z), p.angle);
}

// ---------------------------------------------------------------- queries

namespace {
bool accepts(const b2Fixture* f, uint32_t mask, bool hitTriggers) {
    const Collider2D* c = colliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    // Reads the object's current layer rather than the collider's stored one, so a query sees a
    // layer change before the next step has picked it up.
    const int layer = std::clamp(c->gameObject().layer(), 0, 31);
    return (mask >> layer) & 1u;
}

class RayCallback : public b2RayCastCallback {
public:
    RayCallback(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // To Box2D, -1 means "ignore this fixture and go on". Returning the fraction cuts the ray
        // off at the hit, so later reports can only be nearer and the last one stored is the
        // closest.
        if (!accepts(f, mask_, triggers_)) return -1;
        hit.collider = colliderOf(f);
        hit.point = fromB2(point);
        hit.normal = fromB2(normal);
        hit.fraction = fraction;
        return fraction;
    }
    RaycastHit2D hit;

private:
    uint32_t mask_;
    bool triggers_;
};

class OverlapCallback : public b2QueryCallback {
public:
    OverlapCallback(const b2Shape* shape, const b2Transform& xf, uint32_t mask, bool triggers,
                    std::vector<Collider2D*>* all)
        : shape_(shape), xf_(xf), mask_(mask), triggers_(triggers), all_(all) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!accepts(f, mask_, triggers_)) return true;
        Collider2D* c = colliderOf(f);
        // A chain is reported once per segment whose box overlaps, so a collider already added is
        // skipped. The search starts at start_ because earlier entries came from the caller and
        // must not hide a new hit.
        if (all_ && std::find(all_->begin() + static_cast<long>(start_), all_->end(), c) != all_->end()) return true;
        const b2Shape* s = f->GetShape();
        const b2Transform& bx = f->GetBody()->GetTransform();
        for (int child = 0; child < s->GetChildCount(); ++child) {
            if (!b2TestOverlap(shape_, 0, s, child, xf_, bx)) continue;
            if (!all_) {
                found = c;
                // Without a list, the first hit is enough, and false ends the query.
                return false;
            }
            all_->push_back(c);
            ++added;
            break;
        }
        return true;
    }
    Collider2D* found = nullptr;
    int added = 0;
    size_t start_ = 0;

private:
    const b2Shape* shape_;
    b2Transform xf_;
    uint32_t mask_;
    bool triggers_;
    std::vector<Collider2D*>* all_;
};

class PointCallback : public b2QueryCallback {
public:
    PointCallback(b2Vec2 p, uint32_t mask, bool triggers) : p_(p), mask_(mask), triggers_(triggers) {}
    bool ReportFixture(b2Fixture* f) override {
        // Box2D's chains have no inside and fail every point test, so edge colliders are not found
        // this way.
        if (!accepts(f, mask_, triggers_) || !f->TestPoint(p_)) return true;
        found = colliderOf(f);
        return false;
    }
    Collider2D* found = nullptr;

private:
    b2Vec2 p_;
    uint32_t mask_;
    bool triggers_;
};
} // namespace

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                   bool hitTriggers) const {
    const float len = direction.length();
    // A zero direction cannot be normalised. The negated comparison also turns away a NaN
    // distance.
    if (len <= 0 || !(distance > 0)) return {};
    const Vec2 dir = direction / len;
    const Vec2 end = origin + dir * distance;
    RayCallback cb(layerMask, hitTriggers);
    world_->RayCast(&cb, toB2(origin), toB2(end));
    // The fraction is relative to the whole ray: 0.25 of a distance of 8 is a hit 2 units away.
    if (cb.hit.collider) cb.hit.distance = cb.hit.fraction * distance;
    return cb.hit;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers) const {
    PointCallback cb(toB2(point), layerMask, hitTriggers);
    b2AABB box;
    // The broad phase searches with a box, so the point gets a tiny one; the exact test is done in
    // the callback. If several colliders contain the point, the first one reported is returned.
    box.lowerBound = toB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = toB2(point) + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&cb, box);
    return cb.found;
}

namespace {
void queryBox(const b2World& world, Vec2 center, Vec2 size, float angleDegrees, b2QueryCallback& cb,
              b2PolygonShape& shape, b2Transform& xf) {
    // Half extents are kept at least one slop wide, so a size of 0 still gives Box2D a valid
    // polygon.
    const float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop);
    const float hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    // The test shape has no skin, so boxes that only meet at an edge do not count.
    shape.SetAsBox(hx, hy);
    shape.m_radius = 0;
    xf.Set(toB2(center), angleDegrees * kDegToRad);
    b2AABB aabb;
    shape.ComputeAABB(&aabb, xf, 0);
    world.QueryAABB(&cb, aabb);
}
} // namespace

Collider2D* PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                                     bool hitTriggers) const {
    b2PolygonShape shape;
    b2Transform xf;
    const float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop);
    const float hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    shape.SetAsBox(hx, hy);
    shape.m_radius = 0;
    xf.Set(toB2(center), angleDegrees * kDegToRad);
    // The shape and the transform must be ready before this line: the callback copies the
    // transform and keeps a pointer to the shape. queryBox then fills both again with the same
    // values.
    OverlapCallback cb(&shape, xf, layerMask, hitTriggers, nullptr);
    queryBox(*world_, center, size, angleDegrees, cb, shape, xf);
    return cb.found;
}

int PhysicsWorld::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& out,
                                uint32_t layerMask, bool hitTriggers) const {
    b2PolygonShape shape;
    b2Transform xf;
    const float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop);
    const float hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    shape.SetAsBox(hx, hy);
    shape.m_radius = 0;
    xf.Set(toB2(center), angleDegrees * kDegToRad);
    OverlapCallback cb(&shape, xf, layerMask, hitTriggers, &out);
    // Hits are appended behind what the caller already has in out, and the return value counts
    // only the new ones.
    cb.start_ = out.size();
    queryBox(*world_, center, size, angleDegrees, cb, shape, xf);
    return cb.added;
}

void PhysicsWorld::forEachColliderOutline(const std::function<void(const ColliderOutline&)>& fn) const {
    std::vector<Vec2>& pts = outlineScratch_;
    for (size_t i = 0; i < allColliders_.size(); ++i) {
        const Collider2D* c = allColliders_[i];
        ColliderOutline out;
        out.collider = c;
        // One scratch buffer serves all colliders, so the points handed to fn are valid only
        // during that call. Colliders without a fixture are reported too, with enabled set to
        // false.
        pts.resize(c->outlineSize());
        out.count = c->worldOutline(pts.data(), static_cast<int>(pts.size()));
        out.points = pts.data();
        out.closed = c->shape_ == Collider2D::Shape::Box;
        out.isTrigger = c->isTrigger_;
        out.enabled = c->fixture_ != nullptr;
        fn(out);
    }
}

// ================================================================== Rigidbody2D

Rigidbody2D::~Rigidbody2D() {
    // removeBody still asks for the scene and the game object, so both must be alive at this
    // point.
    if (world_ && body_) world_->removeBody(*this);
}

void Rigidbody2D::onEnable() {
    if (gameObject().isDestroyed()) return;
    scene().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) {
        // Keep what the body was doing for when it comes back.
        if (body_) {
            velocity_ = fromB2(body_->GetLinearVelocity());
            angularVelocity_ = body_->GetAngularVelocity();
        }
        // Does nothing when the body is already gone, so a second call is harmless.
        world_->removeBody(*this);
    }
}

// Kept across a load: the body leaves the old world with its motion and is
// built again in the new one.
void Rigidbody2D::onLeaveScene() {
    onDisable();
    world_ = nullptr;
}

void Rigidbody2D::onEnterScene() {
    if (isActiveAndEnabled() && !gameObject().isDestroyed()) scene().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody2D::updateMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    // Box2D first derives mass, centre and inertia from the fixtures at density 1, triggers
    // included. The inertia is then scaled in proportion: shapes with an area of 2 and an explicit
    // mass of 6 get three times the inertia. The centre of mass stays where the shapes put it.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0) {
        // Density 1 shaped the body; scale it to the explicit mass.
        md.I *= mass_ / md.mass;
    } else {
        md.I = 0;
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::setBodyType(BodyType type) {
    if (type_ == type) return;
    type_ = type;
    if (body_) {
        body_->SetType(toB2(type));
        updateMass();
        // The body may have become static or stopped being so, and its boxes then start or cease
        // to hide their neighbours' faces.
        ++world_->staticVersion_;
    }
}

Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 v) {
    // Stored even when a body exists or before there is one, so a body created later starts with
    // it. velocity() reads the live body first.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRadToDeg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    // Callers use degrees per second; the field and Box2D use radians per second.
    angularVelocity_ = degreesPerSecond * kDegToRad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::setDrag(float d) {
    drag_ = std::max(0.f, d);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = std::max(0.f, d);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setMass(float m) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(m > 0)) {
        logWarning("physics: mass must be above 0 on \"" + gameObject().name() + "\"");
        return;
    }
    mass_ = m;
    updateMass();
}

void Rigidbody2D::setFixedRotation(bool f) {
    fixedRotation_ = f;
    if (body_) {
        body_->SetFixedRotation(f);
        // Box2D recomputes the mass from the fixtures when this flag changes, so the explicit mass
        // has to be applied again afterwards.
        updateMass();
    }
}

void Rigidbody2D::setSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

bool Rigidbody2D::isSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::setSimulated(bool s) {
    simulated_ = s;
    // Switching a body off takes its fixtures out of collision and ends its contacts, but the body
    // and its settings remain.
    if (body_ && body_->IsEnabled() != s) body_->SetEnabled(s);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    if (!body_) return;
    // A force acts over the next step, whereas an impulse changes the velocity at once. The final
    // argument wakes a sleeping body. Without a body the call is dropped, not kept for later.
    if (mode == ForceMode::Force)
        body_->ApplyForceToCenter(toB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Force)
        body_->ApplyForce(toB2(force), toB2(worldPoint), true);
    else
        body_->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::movePosition(Vec2 worldPoint) {
    // Only noted here; syncBeforeStep carries it out at the next step. A second call before then
    // replaces the first.
    moveTarget_ = worldPoint;
    hasMove_ = true;
}

void Rigidbody2D::moveRotation(float worldDegrees) {
    moveAngle_ = worldDegrees * kDegToRad;
    hasMoveRotation_ = true;
}

Vec2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }

void Rigidbody2D::setPosition(Vec2 worldPoint) {
    transform().setPosition(worldPoint);
    if (body_) {
        body_->SetTransform(toB2(worldPoint), body_->GetAngle());
        body_->SetAwake(true);
        // The transform and the body now agree, so the pose is recorded as synchronised and the
        // next step does not teleport the body again. drawKey_ keeps its old value, which makes
        // placeForDraw show the body at the new place without blending.
        lastX_ = worldPoint.x;
        lastY_ = worldPoint.y;
        poseKey_ = chainKey(&gameObject(), nullptr);
    }
}

// =================================================================== Collider2D

Collider2D::~Collider2D() {
    if (world_) {
        if (fixture_) world_->detachCollider(*this);
        if (registered_) std::erase(world_->allColliders_, this);
    }
}

GameObject* Collider2D::bodyObject() const {
    if (rigidbody_) return &rigidbody_->gameObject();
    return &gameObject();
}

void Collider2D::onCreate() {
    PhysicsWorld& w = scene().system<PhysicsWorld>();
    world_ = &w;
    // The flag keeps the collider from being listed twice, since onEnable and onEnterScene can
    // lead here as well.
    if (!registered_) {
        registered_ = true;
        w.allColliders_.push_back(this);
    }
}

void Collider2D::onEnable() {
    if (!world_) onCreate();
    world_->attachCollider(*this);
}

void Collider2D::onDisable() {
    // The pairs are not flushed here: destroying the fixture marks them as ended, and the next
    // deliver sends the exits.
    if (world_) world_->detachCollider(*this);
}

void Collider2D::onDestroy() {
    if (!world_) return;
    // Detaching first lets endContact clear the pairs' contact pointers. The exits are then sent
    // at once rather than at the next step, because no pair may go on pointing at this collider.
    world_->detachCollider(*this);
    world_->flushPairsOf(*this);
    if (registered_) {
        registered_ = false;
        std::erase(world_->allColliders_, this);
    }
}

// Kept across a load: its contacts end and it signs up with the new world.
void Collider2D::onLeaveScene() {
    onDestroy();
    world_ = nullptr;
}

void Collider2D::onEnterScene() {
    onCreate();
    if (isActiveAndEnabled()) world_->attachCollider(*this);
}

void Collider2D::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Box2D would keep the contact as it was; a fresh fixture starts the pair over.
    if (fixture_) {
        world_->detachCollider(*this);
        world_->attachCollider(*this);
    }
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

namespace {
// Every contact of the body that involves this fixture.
template <class Fn>
void forEachContactOf(b2Fixture* fixture, Fn fn) {
    for (b2ContactEdge* e = fixture->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == fixture || e->contact->GetFixtureB() == fixture) fn(*e->contact);
}
} // namespace

void Collider2D::setFriction(float f) {
    friction_ = std::max(0.f, f);
    if (fixture_) {
        fixture_->SetFriction(friction_);
        // Existing contacts mix friction and bounciness once; refresh them.
        forEachContactOf(fixture_, [](b2Contact& c) { c.ResetFriction(); });
    }
}

void Collider2D::setBounciness(float b) {
    bounciness_ = std::max(0.f, b);
    if (fixture_) {
        fixture_->SetRestitution(bounciness_);
        forEachContactOf(fixture_, [](b2Contact& c) { c.ResetRestitution(); });
    }
}

void Collider2D::shapeChanged() { refreshShape(true); }

int Collider2D::outlineSize() const {
    // shape_ has to match the real class, because this cast and the similar ones below are
    // unchecked.
    return shape_ == Shape::Box ? 4 : static_cast<int>(static_cast<const EdgeCollider2D&>(*this).points_.size());
}

int Collider2D::localOutline(Vec2* out, int max) const {
    if (shape_ == Shape::Box) {
        const auto& box = static_cast<const BoxCollider2D&>(*this);
        const Vec2 h = box.size_ * 0.5f;
        // A box is given whole or not at all, whereas an edge is cut off at max points. Box
        // corners run counter-clockwise from the lower left.
        if (max < 4) return 0;
        out[0] = offset_ + Vec2{-h.x, -h.y};
        out[1] = offset_ + Vec2{h.x, -h.y};
        out[2] = offset_ + Vec2{h.x, h.y};
        out[3] = offset_ + Vec2{-h.x, h.y};
        return 4;
    }
    const auto& edge = static_cast<const EdgeCollider2D&>(*this);
    const int n = std::min(static_cast<int>(edge.points_.size()), max);
    for (int i = 0; i < n; ++i) out[i] = offset_ + edge.points_[i];
    return n;
}

int Collider2D::worldOutline(Vec2* out, int max) const {
    const int n = localOutline(out, max);
    const Transform& t = gameObject().transform();
    for (int i = 0; i < n; ++i) out[i] = t.transformPoint(out[i]);
    return n;
}

// The box in the frame of `body`.
void Collider2D::makeBox(const b2Body* body, b2PolygonShape& shape) const {
    const auto& box = static_cast<const BoxCollider2D&>(*this);
    const Transform& t = gameObject().transform();
    b2Vec2 lo, hi;
    if (!compound_) {
        // The body sits on this object: only scale matters.
        const Vec3 s = t.lossyScale();
        const Vec2 c{offset_.x * s.x, offset_.y * s.y};
        // A negative scale mirrors the object, so the half sizes take absolute values while the
        // centre keeps its sign. Size 2 with scale -2 gives a half width of 2.
        const float hx = std::fabs(box.size_.x * s.x) * 0.5f, hy = std::fabs(box.size_.y * s.y) * 0.5f;
        lo = {c.x - hx, c.y - hy};
        hi = {c.x + hx, c.y + hy};
    } else {
        Vec2 local[4];
        localOutline(local, 4);
        const b2Transform& xf = body->GetTransform();
        b2Vec2 corners[4];
        // Goes through world space into the body's frame, which takes in all rotations and scales
        // between the two objects.
        for (int i = 0; i < 4; ++i) corners[i] = b2MulT(xf, toB2(t.transformPoint(local[i])));
        constexpr float eps = 1e-4f;
        // The second line accepts boxes turned by a quarter, where the first side runs vertically;
        // they can still be built from their extents.
        const bool axisAligned =
            (std::fabs(corners[0].y - corners[1].y) < eps && std::fabs(corners[1].x - corners[2].x) < eps) ||
            (std::fabs(corners[0].x - corners[1].x) < eps && std::fabs(corners[1].y - corners[2].y) < eps);
        if (!axisAligned) {
            // Rotated relative to its body: a plain quad (no rounding).
            shape.Set(corners, 4);
            return;
        }
        lo = hi = corners[0];
        for (int i = 1; i < 4; ++i) {
            lo = b2Min(lo, corners[i]);
            hi = b2Max(hi, corners[i]);
        }
    }
    const b2Vec2 c = 0.5f * (lo + hi);
    const float hx = std::max(0.5f * (hi.x - lo.x), b2_linearSlop);
    const float hy = std::max(0.5f * (hi.y - lo.y), b2_linearSlop);
    // Box2D's skin (b2_polygonRadius) lies outside the size as usual; a larger
    // rounding radius eats into the size by the difference.
    const float radius = std::min(std::max(box.edgeRadius_, b2_polygonRadius), 0.5f * std::min(hx, hy));
    // Example with Box2D's default skin of 0.01: half size 0.5 and edge radius 0.05 give an inset
    // of 0.04 and a core of 0.46. Core plus radius is 0.51, the same outer size as a plain box
    // with 0.5 + 0.01. The radius is capped at half the smaller half size, so the core does not
    // vanish.
    const float inset = radius - b2_polygonRadius;
    shape.SetAsBox(std::max(hx - inset, 0.5f * b2_linearSlop), std::max(hy - inset, 0.5f * b2_linearSlop), c, 0);
    shape.m_radius = radius;
}

// The edge's points in the frame of `body`, reversed (Box2D's chains are solid
// on their left) and with near-duplicates dropped.
void Collider2D::edgePoints(const b2Body* body, std::vector<b2Vec2>& out) const {
    const auto& edge = static_cast<const EdgeCollider2D&>(*this);
    const Transform& t = gameObject().transform();
    const b2Transform& xf = body->GetTransform();
    const Vec3 s = t.lossyScale();
    out.clear();
    out.reserve(edge.points_.size());
    for (size_t i = edge.points_.size(); i-- > 0;) {
        const Vec2 local = offset_ + edge.points_[i];
        const b2Vec2 p = compound_ ? b2MulT(xf, toB2(t.transformPoint(local))) : b2Vec2(local.x * s.x, local.y * s.y);
        // CreateChain requires neighbouring points to be more than one slop apart. Each point is
        // compared with the last one kept, so a run of tiny segments collapses into a longer one.
        if (!out.empty() && b2DistanceSquared(out.back(), p) < b2_linearSlop * b2_linearSlop) continue;
        out.push_back(p);
    }
}

// Brings the fixture's shape up to date. With `force` false it only changes
// anything when the shape differs (checked after transform changes).
void Collider2D::refreshShape(bool force) {
    if (!fixture_) return;
    b2Body* body = fixture_->GetBody();
    if (shape_ == Shape::Edge) {
        if (!force) {
            std::vector<b2Vec2> pts;
            edgePoints(body, pts);
            const auto* chain = static_cast<const b2ChainShape*>(fixture_->GetShape());
            // The same points mean nothing to do. The chain is left alone, and so its contacts
            // carry on undisturbed.
            if (chain->m_count == static_cast<int32>(pts.size()) &&
                std::equal(pts.begin(), pts.end(), chain->m_vertices))
                return;
        }
        // A chain cannot change its segment count in place: the pair starts over.
        world_->detachCollider(*this);
        world_->attachCollider(*this);
        return;
    }
    b2PolygonShape shape;
    makeBox(body, shape);
    // Unlike a chain, a box is overwritten inside its fixture, so the fixture and its pairs
    // survive a change of size.
    auto* current = static_cast<b2PolygonShape*>(fixture_->GetShape());
    if (!force && current->m_count == shape.m_count && current->m_radius == shape.m_radius) {
        bool same = true;
        for (int i = 0; i < shape.m_count && same; ++i) same = current->m_vertices[i] == shape.m_vertices[i];
        if (same) return;
    }
    *current = shape;
    if (body->GetType() == b2_staticBody) ++world_->staticVersion_;
    // Refresh the broad-phase boxes; contacts that still overlap carry on.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    body->SetAwake(true);
    if (world_->mayHaveSleepers()) {
        wakePartners(fixture_);
        wakeAround(*world_->world_, fixture_);
    }
    // A different size changes the inertia, even though the explicit mass stays the same.
    if (rigidbody_) rigidbody_->updateMass();
}

Rect Collider2D::bounds() const {
    Vec2 box[4];
    std::vector<Vec2> more;
    Vec2* pts = box;
    // Boxes and short edges fit the array on the stack; only longer edges need the vector.
    if (outlineSize() > 4) {
        more.resize(outlineSize());
        pts = more.data();
    }
    const int n = worldOutline(pts, std::max(4, outlineSize()));
    // An edge without points has no extent and gives an empty rectangle at the origin.
    if (n == 0) return {};
    Vec2 lo = pts[0], hi = pts[0];
    for (int i = 1; i < n; ++i) {
        lo = {std::min(lo.x, pts[i].x), std::min(lo.y, pts[i].y)};
        hi = {std::max(hi.x, pts[i].x), std::max(hi.y, pts[i].y)};
    }
    // The rectangle encloses the outline as it lies in the world, so a unit square turned by 45
    // degrees is about 1.41 wide. It is computed from the transform and works without a fixture.
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const { return fixture_ && fixture_->TestPoint(toB2(worldPoint)); }

// ================================================================ BoxCollider2D

void BoxCollider2D::setSize(Vec2 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    shapeChanged();
}

void BoxCollider2D::setEdgeRadius(float r) {
    // A negative radius counts as 0, and makeBox then falls back to Box2D's own skin.
    edgeRadius_ = std::max(0.f, r);
    shapeChanged();
}

// =============================================================== EdgeCollider2D

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // The refresh is forced, so an attached edge gets a new fixture even when the points are the
    // same as before.
    shapeChanged();
}

} // namespace eng
