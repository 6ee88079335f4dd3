#include "game/bot/LevelBot.h"

#include <SDL_scancode.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBossBase.h"
#include "game/enemies/EnemyChain.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyFireball.h"
#include "game/enemies/EnemySaw.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {
using eng::Rect;
using eng::Vec2;

// The player's movement as the model knows it (player/PlayerController.cpp);
// tests/bot/movement_model_test.cpp holds the model to the real player's jumps.
constexpr float kStep = 0.02f;         // one physics step
constexpr float kFallPull = 1.5f;      // the player's extra fall speed per step
constexpr float kBoostHeight = 5.1f;   // the held jump lifts this far above its start
constexpr float kRisingDrag = 3;       // the player's drag while not falling
constexpr float kLedgeHop = 3.8f;      // the little hop off a ledge at running speed
constexpr float kPitY = -14;           // the player is lost below this
constexpr float kFramesPerSecond = 60;  // a saw turns by the frame
constexpr float kSkin = 0.03f;         // bodies rest this far apart; queries shrink by it
constexpr int kAheadSteps = 18;        // how far ahead the walk is foreseen
constexpr int kMaxJumpSteps = 150;
constexpr int kMaxBoost = 16;
constexpr int kMoveFrom[] = {0, 6};    // steps into a jump from the ground that Right goes down
constexpr int64_t kPatienceFrames = 300;  // no progress for this long: try something else
constexpr int kTries = 3;
constexpr int kPerchedFrames = 10;     // frames still in the air that mean the body rests on a corner
constexpr float kSeeBehind = 6, kSeeAhead = 32;
constexpr float kEnemyMargin = 0.1f;   // enemies are given a little more room than they take
constexpr float kBossMargin = 0.3f;    // and a boss more (its touch is seen a little late)
constexpr float kStompOverlap = 0.2f;  // a stomp lands this far over the enemy's top
constexpr float kTrapMargin = 0.03f;   // traps are given this much room
constexpr float kTrapRoom = 0.25f;     // and landings in the air a little more beside them
// The boss fight.
constexpr float kSeeBehindInFight = 32;  // the boss may be left behind after a jump over it
constexpr float kStompReach = 9;         // a stomp is looked for with the boss this close (gap)
constexpr float kCloseIn = 2.5f;         // walk towards the boss until this close
constexpr float kKeepAway = 3.5f;           // while it blinks, back off to this far
constexpr int64_t kBossPatience = 1800;  // frames without a life taken off the boss: give up
constexpr int64_t kStompSearchEvery = 3;   // frames between searches for a stomp while none is found
constexpr int kMoveFor[] = {1 << 30, 8, 16, 26};  // steps the direction key is held in a jump

Vec2 centre(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// x reflected into [lo, hi], as a walker going to and fro between two turns.
float bounceInto(float x, float lo, float hi) {
    if (x >= lo && x <= hi) return x;
    if (hi - lo < 1e8f) {
        const float span = hi - lo, period = 2 * span;
        if (span <= 0) return lo;
        float u = std::fmod(x - lo, period);
        if (u < 0) u += period;
        return lo + (u <= span ? u : period - u);
    }
    return x > hi ? 2 * hi - x : 2 * lo - x;
}

Rect boxAt(Vec2 pos, Vec2 offset, Vec2 size) {
    return {pos.x + offset.x - size.x * 0.5f, pos.y + offset.y - size.y * 0.5f, size.x, size.y};
}

std::string fixed2(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// A foreseen walk that ends badly (or against a wall).
bool troubled(const LevelBot::Prediction& p) {
    return p.end == LevelBot::End::Fell || p.end == LevelBot::End::Hurt || p.end == LevelBot::End::Blocked;
}
} // namespace

// --- keys ------------------------------------------------------------------------------------

void LevelBot::keys(eng::Engine& engine, bool right, bool left, bool run, bool jump) {
    auto set = [&](bool& held, bool want, SDL_Scancode key) {
        if (held == want) return;
        held = want;
        engine.dispatchEvent(eng::InputEvents::key(key, want));
    };
    // Let go first, so a turn about is a clean change of keys.
    if (!right) set(right_, false, SDL_SCANCODE_RIGHT);
    if (!left) set(left_, false, SDL_SCANCODE_LEFT);
    if (!run) set(run_, false, SDL_SCANCODE_Z);
    if (!jump) set(jump_, false, SDL_SCANCODE_SPACE);
    if (right) set(right_, true, SDL_SCANCODE_RIGHT);
    if (left) set(left_, true, SDL_SCANCODE_LEFT);
    if (run) set(run_, true, SDL_SCANCODE_Z);
    if (jump) set(jump_, true, SDL_SCANCODE_SPACE);
}

// --- what the player sees ----------------------------------------------------------------------

bool LevelBot::look(eng::Scene& scene, PlayerController& pc) {
    eng::GameObject& player = pc.gameObject();
    auto* box = player.getComponent<eng::BoxCollider2D>();
    eng::Rigidbody2D* body = pc.body();
    if (!box || !body) return false;
    View& v = view_;
    v.physics = &scene.system<eng::PhysicsWorld>();
    const int layer = player.layer();
    v.solidMask = v.physics->collisionMask(layer) & ~(1u << static_cast<unsigned>(layer));
    const Vec2 pos{player.transform().position().x, player.transform().position().y};
    const Rect r = box->bounds();
    v.bodySize = {r.w, r.h};
    v.bodyOffset = centre(r) - pos;
    v.feetSize = {r.w * 0.7f, 0.15f};
    v.feetOffset = {0, -0.02f};
    for (eng::GameObject* child : player.children())
        if (child->tag() == "PlayerFeet")
            if (auto* feet = child->getComponent<eng::BoxCollider2D>()) {
                const Rect f = feet->bounds();
                v.feetSize = {f.w, f.h};
                v.feetOffset = centre(f) - pos;
            }
    v.walkSpeed = pc.moveVelocitySlow;
    v.runSpeed = pc.moveVelocityFast;
    v.jumpSpeed = pc.jumpDistance;
    v.gravity = v.physics->gravity().y * body->gravityScale();

    // Enemies and traps in sight: behind a little, ahead a good way.
    v.enemies.clear();
    v.traps.clear();
    v.movers.clear();
    v.obstacles.clear();
    boss_ = Boss{};
    colliders_.clear();
    const float behind = bossLifes_ >= 0 ? kSeeBehindInFight : kSeeBehind;
    v.physics->overlapBoxAll({pos.x + (kSeeAhead - behind) * 0.5f, 0}, {kSeeAhead + behind, 40}, 0, colliders_);
    for (eng::Collider2D* c : colliders_) {
        if (!c->inSimulation()) continue;
        eng::GameObject& own = c->gameObject();
        if (own.tag() == "Trap") {
            v.traps.push_back(c->bounds());
            continue;
        }
        if (own.tag() == "EnemyObstacle") {
            v.obstacles.push_back(c->bounds());
            continue;
        }
        eng::GameObject* root = c->bodyObject();
        eng::Rigidbody2D* rb = c->attachedRigidbody();
        if (!c->isTrigger() && rb && rb->bodyType() != eng::BodyType::Static && root &&
            (v.solidMask >> static_cast<unsigned>(own.layer()) & 1u) && root != &player) {
            // Known by its body and its place among the body's colliders.
            const auto& all = rb->attachedColliders();
            const uint64_t k = static_cast<uint64_t>(std::find(all.begin(), all.end(), c) - all.begin());
            v.movers.push_back({c->bounds(), rb->velocity(), (root->id() * 64 + k) * 2 + 1});
            continue;
        }
        if (!root || root->tag() != "Enemy" || !root->activeInHierarchy()) continue;
        auto* e = root->getComponent<EnemyControllerBase>();
        const Rect b = c->bounds();
        if (e && e->isBoss) {
            if (auto* bb = root->getComponent<EnemyBossBase>()) {
                const bool first = !boss_.seen;
                boss_.seen = true;
                boss_.fighting = bb->TimerStop;
                boss_.dead = e->isDead();
                boss_.blinking = e->GetProtected();
                boss_.lifes = e->lifes;
                boss_.shoots = e->canShot;
                boss_.id = root->id() * 2;
                if (first) {
                    boss_.box = b;
                } else {
                    const Rect& o = boss_.box;
                    const float x0 = std::min(o.x, b.x), y0 = std::min(o.y, b.y);
                    boss_.box = {x0, y0, std::max(o.x + o.w, b.x + b.w) - x0, std::max(o.y + o.h, b.y + b.h) - y0};
                }
            }
        }
        if (e && e->isDead()) continue;
        auto it = std::find_if(v.enemies.begin(), v.enemies.end(), [&](const Enemy& x) { return x.id == root->id() * 2; });
        if (it == v.enemies.end()) {
            Enemy en;
            en.id = root->id() * 2;
            en.box = b;
            en.margin = kEnemyMargin;
            if (auto* rb = c->attachedRigidbody()) {
                en.vel = rb->velocity();
                // A walker in the air (a jumping boss, one off a ledge) comes down again.
                if (rb->bodyType() == eng::BodyType::Dynamic) en.gravity = v.physics->gravity().y * rb->gravityScale();
                // A walker on its feet turns at the obstacles set out for it; shots,
                // glides and a sliding shell go through them.
                en.turns = e && e->isWalkable && !e->GetSliding() &&
                           (rb->bodyType() == eng::BodyType::Dynamic || e->isBoss);
            }
            en.stompable = !e || (e->isKillable && e->isKillableByStomp) || e->canSlide;
            if (e && e->GetProtected()) en.stompable = false;
            auto* saw = root->getComponent<EnemySaw>();
            auto* blade = dynamic_cast<eng::BoxCollider2D*>(c);
            if (saw && blade) {
                // A spinning saw's reach swells and shrinks as its corners go round.
                en.spinHalf = 0.5f * std::max(blade->size().x, blade->size().y) *
                              std::fabs(root->transform().lossyScale().x);
                en.spinAngle = root->transform().rotation() * eng::kDegToRad;
                en.spinRate = saw->rotateAngle * kFramesPerSecond * eng::kDegToRad;
            }
            if (auto* fire = root->getComponent<EnemyFireball>()) {
                // Every fireball leaps as high as the others and falls back as deep.
                const float below = b.y - root->transform().position().y;
                en.minY = fire->initY + below;
                en.maxY = fire->moveTo + below;
            }
            if (bossLifes_ >= 0 && root->getComponent<EnemyChain>()) {
                // A chain turning about its hub in a boss fight, where there is no
                // time to wait for it: all of the circle it sweeps is out of bounds.
                // Elsewhere its bar is a box going the way it is seen to go, passed between sweeps.
                const eng::Vec3 hub = root->transform().position();
                float reach = 0;
                if (auto* bar = dynamic_cast<eng::BoxCollider2D*>(c)) {
                    const Vec2 far{std::fabs(bar->offset().x) + bar->size().x * 0.5f,
                                   std::fabs(bar->offset().y) + bar->size().y * 0.5f};
                    reach = std::sqrt(far.x * far.x + far.y * far.y) * std::fabs(root->transform().lossyScale().x);
                }
                reach = std::max(reach, std::max(b.w, b.h));
                en.box = {hub.x - reach, hub.y - reach, 2 * reach, 2 * reach};
                en.stompable = false;
                en.spins = true;
            }
            v.enemies.push_back(en);
        } else if (it->spins) {
            continue;
        } else {
            const float x0 = std::min(it->box.x, b.x), y0 = std::min(it->box.y, b.y);
            const float x1 = std::max(it->box.x + it->box.w, b.x + b.w), y1 = std::max(it->box.y + it->box.h, b.y + b.h);
            it->box = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    // Nearly every enemy and platform moves by its body; a few glide on tweens,
    // so their speed is read from how far they went since the last look.
    const double now = eng::Time::time();
    seenNow_.clear();
    auto track = [&](uint64_t id, const Rect& box, Vec2& vel) {
        const Vec2 c = centre(box);
        auto last = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.id == id; });
        if (last != seen_.end() && now > last->time && std::fabs(vel.x) + std::fabs(vel.y) < 0.01f)
            vel = (c - last->centre) * static_cast<float>(1.0 / (now - last->time));
        seenNow_.push_back({id, c, now});
    };
    for (Enemy& e : v.enemies) {
        track(e.id, e.box, e.vel);
        // A leaping fireball, a patrol: where it turned back it turns again.
        if (e.spins) continue;
        Vec2 lo{e.minX, e.minY}, hi{e.maxX, e.maxY};
        learnTurns(e.id, e.box, e.vel, lo, hi);
        e.minX = lo.x;
        e.maxX = hi.x;
        e.minY = lo.y;
        e.maxY = hi.y;
    }
    for (Mover& m : v.movers) {
        track(m.id, m.box, m.vel);
        learnTurns(m.id, m.box, m.vel, m.lo, m.hi);
    }
    seen_.swap(seenNow_);
    for (Enemy& e : v.enemies)
        if (boss_.seen && e.id == boss_.id) {
            e.margin = kBossMargin;
            e.stompOverlap = kStompOverlap;
        }
    foreseeEnemyMoves();
    return true;
}

void LevelBot::learnTurns(uint64_t id, const Rect& box, Vec2 speed, Vec2& lo, Vec2& hi) {
    auto it = std::find_if(travels_.begin(), travels_.end(), [&](const Travel& x) { return x.id == id; });
    if (it == travels_.end()) {
        travels_.push_back({});
        it = travels_.end() - 1;
        it->id = id;
    }
    Travel& tr = *it;
    const float corner[2] = {box.x, box.y};
    const float vel[2] = {speed.x, speed.y};
    float* lastVel[2] = {&tr.lastVel.x, &tr.lastVel.y};
    float* min[2] = {&tr.min.x, &tr.min.y};
    float* max[2] = {&tr.max.x, &tr.max.y};
    if (std::fabs(speed.x) > 0.01f && std::fabs(speed.y) > 0.01f) tr.straight = false;
    for (int a = 0; a < 2; ++a) {
        *min[a] = std::min(*min[a], corner[a]);
        *max[a] = std::max(*max[a], corner[a]);
        if (std::fabs(vel[a]) <= 0.01f) continue;
        if (*lastVel[a] < -0.01f && vel[a] > 0) tr.turnedAtMin[a] = true;
        if (*lastVel[a] > 0.01f && vel[a] < 0) tr.turnedAtMax[a] = true;
        *lastVel[a] = vel[a];
    }
    // One going round a loop or along an arc does not turn back where it was
    // seen to: only what goes to and fro along a line is foreseen turning.
    if (!tr.straight) return;
    if (tr.turnedAtMin[0]) lo.x = tr.min.x;
    if (tr.turnedAtMax[0]) hi.x = tr.max.x;
    if (tr.turnedAtMin[1]) lo.y = tr.min.y;
    if (tr.turnedAtMax[1]) hi.y = tr.max.y;
}

Rect LevelBot::Mover::at(float t) const {
    Rect r = box;
    r.x = box.x + vel.x * t;
    r.y = box.y + vel.y * t;
    if (box.x >= lo.x && box.x <= hi.x) r.x = bounceInto(r.x, lo.x, hi.x);
    if (box.y >= lo.y && box.y <= hi.y) r.y = bounceInto(r.y, lo.y, hi.y);
    return r;
}

Vec2 LevelBot::Mover::velAt(float t) const {
    const Rect a = at(t), b = at(t + kStep);
    return {(b.x - a.x) / kStep, (b.y - a.y) / kStep};
}

void LevelBot::foreseeEnemyMoves() {
    View& v = view_;
    for (Enemy& e : v.enemies) {
        // Only the boss falls back when it jumps: ordinary walkers keep to the ground.
        if (!boss_.seen || e.id != boss_.id) e.gravity = 0;
        const Rect& b = e.box;
        if (std::fabs(e.vel.x) > 0.01f && e.turns) {
            // The nearest obstacles on either side at its height (not one it is in:
            // it has just turned there).
            for (const Rect& o : v.obstacles) {
                if (o.y >= b.y + b.h || o.y + o.h <= b.y || o.overlaps(b)) continue;
                if (o.x >= b.x + b.w) e.maxX = std::min(e.maxX, o.x - b.w);
                else if (o.x + o.w <= b.x) e.minX = std::max(e.minX, o.x + o.w);
            }
        }
        if (e.gravity == 0) continue;  // flyers and glides keep their course
        if (std::fabs(e.vel.y) > 0.05f) {
            // In the air: the ground below it, if any within reach.
            const Vec2 probe{b.w * 0.8f, 0.1f};
            for (float y = b.y; y > kPitY; y -= 0.25f)
                if (v.physics->overlapBox({b.x + b.w * 0.5f, y - 0.05f}, probe, 0, v.solidMask, false)) {
                    e.floorY = y;
                    break;
                }
        } else {
            e.gravity = 0;  // standing on something
        }
    }
}

Rect LevelBot::Enemy::at(float t) const {
    Rect r = box;
    if (spinHalf > 0) {
        // Its box as turned by then, about the same middle.
        const float a = spinAngle + spinRate * t;
        const float half = spinHalf * (std::fabs(std::cos(a)) + std::fabs(std::sin(a)));
        const Vec2 mid = centre(box);
        r = {mid.x - half, mid.y - half, 2 * half, 2 * half};
    }
    r.x += vel.x * t;
    if (box.x >= minX && box.x <= maxX) r.x = bounceInto(r.x, minX, maxX);
    r.y += vel.y * t + 0.5f * gravity * t * t;
    if (gravity != 0 && r.y < floorY) r.y = floorY;
    if (gravity == 0 && box.y >= minY && box.y <= maxY) r.y = bounceInto(r.y, minY, maxY);
    return r;
}

bool LevelBot::solidAt(Vec2 pos, Vec2 offset, Vec2 size, float t) const {
    const Vec2 shrunk{std::max(0.02f, size.x - 2 * kSkin), std::max(0.02f, size.y - 2 * kSkin)};
    const Vec2 c = pos + offset;
    // What moves (platforms) is where its speed takes it by then; the rest stays put.
    const Rect me{c.x - shrunk.x * 0.5f, c.y - shrunk.y * 0.5f, shrunk.x, shrunk.y};
    for (const Mover& m : view_.movers)
        if (me.overlaps(m.at(t))) return true;
    if (view_.movers.empty()) return view_.physics->overlapBox(c, shrunk, 0, view_.solidMask, false) != nullptr;
    hits_.clear();
    view_.physics->overlapBoxAll(c, shrunk, 0, hits_, view_.solidMask, false);
    for (eng::Collider2D* h : hits_) {
        const eng::Rigidbody2D* rb = h->attachedRigidbody();
        if (!rb || rb->bodyType() == eng::BodyType::Static) return true;
    }
    return false;
}

float LevelBot::pushOf(Vec2 pos, float t) const {
    const Vec2 shrunk{std::max(0.02f, view_.bodySize.x - 2 * kSkin), std::max(0.02f, view_.bodySize.y - 2 * kSkin)};
    const Vec2 c = pos + view_.bodyOffset;
    const Rect me{c.x - shrunk.x * 0.5f, c.y - shrunk.y * 0.5f, shrunk.x, shrunk.y};
    for (const Mover& m : view_.movers) {
        const Rect then = m.at(t);
        const Vec2 vel = m.velAt(t);
        // Its top well over the feet: not one rising under them.
        const bool beside = then.y + then.h > me.y + std::fabs(vel.y) * kStep + 0.1f;
        if (std::fabs(vel.x) > 0.01f && beside && me.overlaps(then)) return vel.x;
    }
    return 0;
}

const LevelBot::Mover* LevelBot::under(Vec2 pos, float t) const {
    const Rect feet = boxAt(pos + Vec2{0, -2 * kSkin}, view_.feetOffset, view_.feetSize);
    for (const Mover& m : view_.movers)
        if (feet.overlaps(m.at(t))) return &m;
    return nullptr;
}

// --- the model of the player's movement -----------------------------------------------------------

LevelBot::Prediction LevelBot::predict(Body b, const Plan& plan, int maxSteps, bool stopOnLanding) const {
    const View& v = view_;
    Prediction p;
    p.pos = b.pos;
    p.bestX = b.pos.x;
    p.topY = b.pos.y;
    std::vector<char>& stomped = stomped_;
    stomped.assign(v.enemies.size(), 0);
    int still = 0;
    bool left = plan.left;
    int moveUntil = plan.moveUntil;
    const int cap = maxSteps + kMaxJumpSteps;
    for (int i = 0; i < cap; ++i) {
        if (i >= maxSteps && b.grounded && i > plan.jumpAt) break;
        const float t = static_cast<float>(i + 1) * kStep;
        const bool moving = i >= plan.moveFrom && i < moveUntil;
        const float speed = plan.fast ? v.runSpeed : v.walkSpeed;
        if (b.grounded) {
            // A platform under the feet carries the body up and down with it, and
            // along when no key is held.
            if (const Mover* m = under(b.pos, t - kStep)) {
                const Vec2 carry = m->velAt(t - kStep) * kStep;
                b.pos.y += carry.y;
                if (!moving) b.pos.x += carry.x;
            }
        }
        if (i == plan.jumpAt && b.grounded) {
            b.vel.y = v.jumpSpeed;
            b.grounded = false;
            b.boosting = true;
            b.jumpStart = b.pos.y;
            p.jumped = true;
        }
        if (b.boosting && i >= plan.boostUntil) b.boosting = false;
        if (b.boosting && b.pos.y - b.jumpStart < kBoostHeight && b.vel.y > 3) b.vel.y = v.jumpSpeed;
        float drag = 0;
        if (b.vel.y >= 0) {
            drag = kRisingDrag;
        } else {
            b.boosting = false;
            b.vel.y -= kFallPull;
        }
        b.vel.x = !moving ? 0 : left ? -speed : speed;
        b.vel.y += v.gravity * kStep;
        b.vel = b.vel * (1.f / (1.f + kStep * drag));
        Vec2 next = b.pos + b.vel * kStep;

        // Walls stop the body sideways; the ground and ceilings stop it up and down.
        const bool wasGrounded = b.grounded;
        if (next.x != b.pos.x && solidAt({next.x, b.pos.y}, v.bodyOffset, v.bodySize, t)) {
            next.x = b.pos.x;
            if (b.grounded && p.troubleAt < 0 && plan.jumpAt < 0 && moving) {
                if (++still >= 2) {
                    p.troubleAt = i;
                    p.end = End::Blocked;
                    p.pos = b.pos;
                    p.steps = i + 1;
                    return p;
                }
            }
        } else {
            still = 0;
        }
        if (b.grounded) {
            // A jump needs the feet on the ground, so the trouble of a walk off an
            // edge starts when they leave it, a little before the body falls.
            if (p.troubleAt < 0 && !p.jumped && !solidAt({next.x, b.pos.y - 2 * kSkin}, v.feetOffset, v.feetSize, t))
                p.troubleAt = i;
            if (solidAt({next.x, b.pos.y - 2 * kSkin}, v.bodyOffset, v.bodySize, t)) {
                next.y = b.pos.y;
                b.vel.y = 0;
            } else {
                b.grounded = false;
                if (p.troubleAt < 0 && !p.jumped) p.troubleAt = i;
                if (plan.fast && moving && b.vel.y <= 0) b.vel.y = kLedgeHop;
                next.y = b.pos.y + b.vel.y * kStep;
            }
        }
        if (!b.grounded && solidAt(next, v.bodyOffset, v.bodySize, t)) {
            const float push = b.vel.y < 0 ? pushOf({next.x, b.pos.y}, t) : 0;
            if (push != 0) {
                // Not ground: a platform came into its side and shoves it on down.
                next.x = b.pos.x + push * kStep;
            } else if (b.vel.y < 0) {
                // Down onto the ground: find where it stands.
                float lo = next.y, hi = b.pos.y;
                for (int k = 0; k < 8; ++k) {
                    const float mid = (lo + hi) * 0.5f;
                    if (solidAt({next.x, mid}, v.bodyOffset, v.bodySize, t)) lo = mid; else hi = mid;
                }
                next.y = hi;
                b.grounded = true;
                b.vel.y = 0;
            } else {
                next.y = b.pos.y;
                b.vel.y = 0;
                b.boosting = false;
            }
        }
        b.pos = next;
        p.bestX = std::max(p.bestX, b.pos.x);
        p.topY = std::max(p.topY, b.pos.y);
        p.steps = i + 1;
        p.pos = b.pos;

        // What hurts: traps, and enemies not met from above.
        const Rect me = boxAt(b.pos, v.bodyOffset, v.bodySize);
        // A trap is touched a little before the boxes meet: bodies carry a skin.
        const Rect near{me.x - kTrapMargin, me.y - kTrapMargin, me.w + 2 * kTrapMargin, me.h + 2 * kTrapMargin};
        for (const Rect& trap : v.traps)
            if (near.overlaps(trap)) {
                p.end = End::Hurt;
                p.hurtBy = Hazard::Trap;
                if (p.troubleAt < 0) p.troubleAt = i;
                return p;
            }
        for (size_t k = 0; k < v.enemies.size(); ++k) {
            if (stomped[k]) continue;
            const Enemy& e = v.enemies[k];
            const Rect then = e.at(t);
            const Rect at{then.x - e.margin, then.y - e.margin, then.w + 2 * e.margin, then.h + 2 * e.margin};
            if (!me.overlaps(at)) continue;
            // A stomp is a fall onto its top, well over it: a graze of its side hurts.
            // The touch is seen where the two were, and judged where the step after
            // took them, so both must be over each other.
            const auto over = [](const Rect& a, const Rect& c) {
                return std::min(a.x + a.w, c.x + c.w) - std::max(a.x, c.x);
            };
            const Rect meNext{me.x + b.vel.x * kStep, me.y, me.w, me.h};
            const bool fromAbove = b.vel.y < 0 && me.y >= at.y + at.h - 0.35f &&
                                   (e.stompOverlap <= 0 || (over(me, then) >= e.stompOverlap &&
                                                            over(meNext, e.at(t + kStep)) >= e.stompOverlap));
            if (fromAbove && e.stompable) {
                stomped[k] = 1;
                ++p.stomps;
                if (plan.afterStomp != 0) {
                    left = plan.afterStomp < 0;
                    moveUntil = 1 << 30;
                }
                b.vel.y = v.jumpSpeed;
                b.boosting = false;
                b.grounded = false;
                continue;
            }
            p.end = End::Hurt;
            p.hurtBy = Hazard::Enemy;
            if (p.troubleAt < 0) p.troubleAt = i;
            return p;
        }
        if (b.pos.y < kPitY) {
            p.end = End::Fell;
            return p;
        }
        if (!b.grounded) p.airborne = true;
        if (b.grounded && !wasGrounded && stopOnLanding) {
            p.end = End::Landed;
            return p;
        }
    }
    p.end = !b.grounded ? End::Fell : p.airborne ? End::Landed : End::Walking;
    return p;
}

bool LevelBot::landsWell(const Prediction& p) const {
    if (p.end != End::Landed) return false;
    // Ground under both sides of the feet, not a toe on an edge.
    const Vec2 probe{0.1f, 0.2f};
    const float half = view_.bodySize.x * 0.5f;
    const float t = static_cast<float>(p.steps) * kStep;
    for (float dx : {-half, half})
        if (!solidAt({p.pos.x + dx, p.pos.y - 0.15f}, {}, probe + Vec2{2 * kSkin, 2 * kSkin}, t)) return false;
    return true;
}

bool LevelBot::nearTrap(Vec2 pos) const {
    const Rect me = boxAt(pos, view_.bodyOffset, view_.bodySize);
    const Rect near{me.x - kTrapRoom, me.y, me.w + 2 * kTrapRoom, me.h};
    return std::any_of(view_.traps.begin(), view_.traps.end(), [&](const Rect& t) { return near.overlaps(t); });
}

LevelBot::Body LevelBot::bodyOf(const PlayerController& pc) const {
    Body b;
    const eng::Vec3 p = pc.transform().position();
    b.pos = {p.x, p.y};
    b.vel = pc.body()->velocity();
    b.grounded = pc.feetContact > 0;
    b.boosting = pc.canIncreaseJump;
    b.jumpStart = pc.jumpStart;
    return b;
}

LevelBot::Prediction LevelBot::foresee(eng::Scene& scene, const Plan& plan, int maxSteps, bool stopOnLanding) {
    PlayerController* pc = GameManager::Instance().playerController;
    if (!pc || !look(scene, *pc)) return {};
    return predict(bodyOf(*pc), plan, maxSteps, stopOnLanding);
}

// --- deciding ----------------------------------------------------------------------------------------

void LevelBot::decideOnGround(const Body& b, int64_t frame) {
    eng::Engine& engine = eng::Engine::instance();
    if (frame < backOffUntil_) {
        // Backing off, as long as that is safe.
        Plan back;
        back.left = true;
        if (!troubled(predict(b, back, 12, false))) {
            keys(engine, false, true, false, false);
            return;
        }
        backOffUntil_ = 0;
    }
    Plan walk;
    const Prediction w = predict(b, walk, kAheadSteps, false);
    if (!troubled(w)) {
        keys(engine, true, false, false, false);
        return;
    }
    blockedBy_ = w.end == End::Blocked ? "a wall too high to jump"
                 : w.end == End::Fell  ? "a pit too wide to jump"
                 : w.hurtBy == Hazard::Trap ? "a way past a trap"
                                            : "a way past an enemy";
    // How close the trouble must be before jumping: enemies come towards the
    // player, so they are met a little earlier.
    const int trigger = w.hurtBy == Hazard::Enemy ? 10 : w.end == End::Blocked ? 6 : 4;
    if (w.troubleAt > trigger) {
        keys(engine, true, false, false, false);
        return;
    }

    // Try jumps of every height at both speeds; a good one lands past the trouble.
    const float pastX = w.end == End::Fell ? w.bestX + 0.3f : w.pos.x + 0.3f;
    int bestLen = 0, bestBoost = 0, bestFrom = 0;
    bool bestFast = false;
    // Right held from the start, or before a trap no such jump clears, only once
    // the jump is under way: up first, as under spikes hanging low.
    for (int from : kMoveFrom)
    for (bool fast : {false, true}) {
        if (from > 0 && (bestLen > 0 || w.hurtBy != Hazard::Trap)) break;
        int run = 0;
        for (int boost = 0; boost <= kMaxBoost + 1; ++boost) {
            bool good = false;
            if (boost <= kMaxBoost) {
                Plan j = jumpPlan(boost, fast);
                j.moveFrom = from;
                const Prediction p = predict(b, j, 1, true);
                // Past a wall means on top of it or beyond it.
                good = landsWell(p) && p.pos.x >= pastX &&
                       (w.end != End::Blocked || p.pos.y > b.pos.y + 0.4f || p.pos.x > w.pos.x + view_.bodySize.x + 0.2f);
            }
            if (good) {
                ++run;
                continue;
            }
            // A slower run must be clearly shorter to lose to a faster one.
            if (run > bestLen + (fast ? 1 : 0)) {
                bestLen = run;
                bestBoost = boost - 1 - run / 2;
                bestFast = fast;
                bestFrom = from;
            }
            run = 0;
        }
    }
    if (bestLen > 0) {
        jumpPressedAt_ = frame;
        releaseJumpAt_ = frame + holdFrames(bestBoost);
        // Steps from now to frames (frames are 1/60 s, steps 1/50 s).
        pressMoveAt_ = bestFrom > 0 ? frame + bestFrom * 6 / 5 : 0;
        keys(engine, bestFrom == 0, false, bestFast, true);
        return;
    }
    // No good jump yet: walk on to the edge of a pit or a trap while that is
    // still safe (the jump may come from there); wait for anything else.
    const bool keepsStill = w.end == End::Fell || w.hurtBy == Hazard::Trap;
    if (w.troubleAt > 1 && keepsStill) {
        keys(engine, true, false, false, false);
        return;
    }
    Plan stand;
    stand.moveUntil = 0;
    if (!troubled(predict(b, stand, kAheadSteps, false))) {
        keys(engine, false, false, false, false);
        return;
    }
    // Something comes at the player where it stands: jump on the spot, or give way.
    for (int boost = 0; boost <= kMaxBoost; boost += 2) {
        Plan j = jumpPlan(boost, false);
        j.moveUntil = 0;
        const Prediction p = predict(b, j, 1, true);
        if (p.end == End::Landed) {
            jumpPressedAt_ = frame;
            releaseJumpAt_ = frame + holdFrames(boost);
            keys(engine, false, false, false, true);
            return;
        }
    }
    Plan back;
    back.left = true;
    const bool giveWay = !troubled(predict(b, back, kAheadSteps, false));
    keys(engine, false, giveWay, false, false);
}

void LevelBot::decideInAir(const Body& b, int64_t frame) {
    eng::Engine& engine = eng::Engine::instance();
    if (pressMoveAt_ > 0) {
        // A jump up first goes as planned until Right goes down.
        if (frame < pressMoveAt_) {
            keys(engine, false, false, run_, jump_ && frame < releaseJumpAt_);
            return;
        }
        pressMoveAt_ = 0;
        keys(engine, true, false, run_, jump_ && frame < releaseJumpAt_);
    }
    if (perched_ > kPerchedFrames) {
        // Resting on a corner the feet do not reach: no jump from here, so step
        // on (or back) to stand.
        Body standing = b;
        standing.grounded = true;
        Plan on;
        const bool onward = !troubled(predict(standing, on, kAheadSteps, false));
        keys(engine, onward, !onward, false, false);
        return;
    }
    const int boostLeft = jump_ ? static_cast<int>(std::max<int64_t>(0, (releaseJumpAt_ - frame) * 5 / 6)) : 0;
    struct Option {
        bool right, jump;
    };
    const Option options[] = {{right_, jump_}, {right_, false}, {!right_, jump_}, {!right_, false}};
    int chosen = -1, fallback = -1, byTrap = -1;
    for (int k = 0; k < 4; ++k) {
        const Option& o = options[k];
        if (k > 0 && o.right == right_ && o.jump == jump_) continue;
        Plan plan;
        plan.fast = run_;
        plan.boostUntil = o.jump ? boostLeft : 0;
        plan.moveUntil = o.right ? 1 << 30 : 0;
        Body start = b;
        start.boosting = b.boosting && o.jump;
        const Prediction p = predict(start, plan, 1, true);
        const bool safe = p.end == End::Landed || p.end == End::Walking;
        if (safe && fallback < 0) fallback = k;
        if (safe && landsWell(p)) {
            // A landing with a toe by a trap is as good as hurt: the keys are
            // read a frame late. Another way down with room to spare is better.
            if (nearTrap(p.pos)) {
                if (byTrap < 0) byTrap = k;
                continue;
            }
            chosen = k;
            break;
        }
    }
    if (chosen < 0) chosen = byTrap >= 0 ? byTrap : fallback < 0 ? 0 : fallback;
    const Option& o = options[chosen];
    bool jump = o.jump && frame < releaseJumpAt_;
    keys(engine, o.right, false, run_, jump);
}

// --- the boss fight -------------------------------------------------------------------------------------

template <class Good>
bool LevelBot::bestJump(const Body& b, int dir, bool stomping, Good good, Jump& out) {
    int bestLen = 0;
    int afterOf[kMaxBoost + 1] = {};  // the key held after the stomp that made each boost good
    for (bool fast : {false, true}) {
        for (int d : {dir, 0, -dir}) {
            // The other way only as a last resort, and never for a stomp.
            if (d == -dir && d != 0 && dir != 0 && (bestLen > 0 || stomping)) break;
            for (int moveFor : kMoveFor) {
                if (d == 0 && moveFor != kMoveFor[0]) break;
                Plan j = jumpPlan(0, fast);
                j.left = d < 0;
                j.moveUntil = d == 0 ? 0 : moveFor;
                int run = 0;
                for (int boost = 0; boost <= kMaxBoost + 1; ++boost) {
                    bool ok = false;
                    if (boost <= kMaxBoost) {
                        const Plan jb = jumpPlan(boost, fast);
                        j.jumpAt = jb.jumpAt;
                        j.boostUntil = jb.boostUntil;
                        j.afterStomp = 0;
                        const Prediction p = predict(b, j, 1, true);
                        ok = good(p, j);
                        // A stomp that comes down badly may still land well with a key
                        // held after it.
                        for (int after : {1, -1}) {
                            if (ok || !stomping || p.stomps == 0) break;
                            j.afterStomp = after;
                            ok = good(predict(b, j, 1, true), j);
                        }
                        afterOf[boost] = ok ? j.afterStomp : 0;
                    }
                    if (ok) {
                        ++run;
                        continue;
                    }
                    if (run > bestLen) {
                        bestLen = run;
                        out.boost = boost - 1 - run / 2;
                        out.plan = jumpPlan(out.boost, fast);
                        out.plan.left = j.left;
                        out.plan.moveUntil = j.moveUntil;
                        out.plan.afterStomp = afterOf[out.boost];
                        out.margin = (run - 1) / 2;
                    }
                    run = 0;
                }
            }
        }
    }
    return bestLen > 0;
}

void LevelBot::pressJump(const Jump& j, int64_t frame) {
    jumpPressedAt_ = frame;
    releaseJumpAt_ = frame + holdFrames(j.boost);
    const bool moves = j.plan.moveUntil > 0;
    // The direction key goes up after its steps (frames are 1/60 s, steps 1/50 s).
    releaseMoveAt_ = moves ? frame + std::min<int64_t>(j.plan.moveUntil, 1 << 20) * 6 / 5 : frame;
    keys(eng::Engine::instance(), moves && !j.plan.left, moves && j.plan.left, j.plan.fast, true);
}

void LevelBot::keepSafe(const Body& b, int64_t frame, int awayDir) {
    eng::Engine& engine = eng::Engine::instance();
    Plan stand;
    stand.moveUntil = 0;
    if (!troubled(predict(b, stand, kAheadSteps, false))) {
        keys(engine, false, false, false, false);
        return;
    }
    // Something comes at the player where it stands: jump clear of it (over it
    // or onto it), or step aside.
    Jump j;
    if (bestJump(b, awayDir == 0 ? 1 : awayDir, false, [this](const Prediction& p, const Plan&) { return landsWell(p); }, j)) {
        pressJump(j, frame);
        return;
    }
    for (int d : {awayDir == 0 ? -1 : awayDir, awayDir == 0 ? 1 : -awayDir}) {
        Plan step;
        step.left = d < 0;
        if (!troubled(predict(b, step, kAheadSteps, false))) {
            keys(engine, d > 0, d < 0, false, false);
            return;
        }
    }
    keys(engine, false, false, false, false);
}

bool LevelBot::stompsAnyway(const Body& b, const Plan& plan) {
    auto it = std::find_if(view_.enemies.begin(), view_.enemies.end(), [&](const Enemy& e) { return e.id == boss_.id; });
    if (it == view_.enemies.end()) return true;
    const Enemy seen = *it;
    it->vel.x = -it->vel.x;
    const Prediction p = predict(b, plan, 1, true);
    *it = seen;
    return p.stomps > 0 && landsWell(p);
}

void LevelBot::decideBossOnGround(const Body& b, int64_t frame) {
    eng::Engine& engine = eng::Engine::instance();
    if (boss_.dead || !boss_.seen) {
        // The level finishes a little after the boss's fall.
        keepSafe(b, frame, -1);
        return;
    }
    const float half = view_.bodySize.x * 0.5f;
    const Rect& boss = boss_.box;
    const int toward = boss.x + boss.w * 0.5f >= b.pos.x ? 1 : -1;
    const float gap = toward > 0 ? boss.x - (b.pos.x + half) : (b.pos.x - half) - (boss.x + boss.w);
    if (boss_.blinking) {
        // It cannot be hurt now: back off, out of the way of its walk.
        if (gap < kKeepAway) {
            Plan away;
            away.left = toward > 0;
            if (!troubled(predict(b, away, kAheadSteps, false))) {
                keys(engine, toward < 0, toward > 0, false, false);
                return;
            }
        }
        keepSafe(b, frame, -toward);
        return;
    }
    Jump j;
    // A boss that shoots turns about when its shot leaves it: the stomp must come
    // off whichever way it walks by then.
    const auto stomps = [&](const Prediction& p, const Plan& plan) {
        return p.stomps > 0 && landsWell(p) && (!boss_.shoots || stompsAnyway(b, plan));
    };
    // A search that found nothing is tried again a couple of frames later.
    if (gap < kStompReach && frame >= nextStompSearch_) {
        if (bestJump(b, toward, true, stomps, j)) {
            pressJump(j, frame);
            return;
        }
        nextStompSearch_ = frame + kStompSearchEvery;
    }
    if (gap > kCloseIn) {
        Plan walk;
        walk.left = toward < 0;
        if (!troubled(predict(b, walk, kAheadSteps, false))) {
            keys(engine, toward > 0, toward < 0, false, false);
            return;
        }
    }
    keepSafe(b, frame, -toward);
}

void LevelBot::decideBossInAir(const Body& b, int64_t frame) {
    eng::Engine& engine = eng::Engine::instance();
    const int boostLeft = jump_ ? static_cast<int>(std::max<int64_t>(0, (releaseJumpAt_ - frame) * 5 / 6)) : 0;
    const int held = right_ ? 1 : left_ ? -1 : 0;
    const int moveLeft = static_cast<int>(std::max<int64_t>(0, (releaseMoveAt_ - frame) * 5 / 6));
    using Option = SteerOption;
    // The jump as planned first, then the other ways to steer.
    std::vector<Option>& options = options_;
    options.clear();
    for (bool jump : {jump_, false}) {
        if (jump && frame >= releaseJumpAt_) continue;
        options.push_back({held, held == 0 ? 0 : moveLeft, jump});
        for (int d : {held, 0, 1, -1}) {
            const Option o{d, d == 0 ? 0 : 1 << 30, jump};
            const bool known = std::any_of(options.begin(), options.end(), [&](const Option& x) {
                return x.jump == o.jump && (x.moveFor == 0 ? 0 : x.dir) == (o.moveFor == 0 ? 0 : o.dir) &&
                       (x.moveFor == 0 || x.moveFor >= (1 << 20)) == (o.moveFor == 0 || o.moveFor >= (1 << 20));
            });
            if (!known) options.push_back(o);
        }
    }
    const bool stompNow = !boss_.dead && !boss_.blinking && boss_.seen;
    int chosen = -1, landing = -1, fallback = -1;
    for (size_t k = 0; k < options.size(); ++k) {
        const Option& o = options[k];
        Plan plan;
        plan.fast = run_;
        plan.boostUntil = o.jump ? boostLeft : 0;
        plan.left = o.dir < 0;
        plan.moveUntil = o.dir == 0 ? 0 : o.moveFor;
        Body start = b;
        start.boosting = b.boosting && o.jump;
        const Prediction p = predict(start, plan, 1, true);
        const bool safe = p.end == End::Landed || p.end == End::Walking;
        if (!safe) continue;
        if (fallback < 0) fallback = static_cast<int>(k);
        const bool well = landsWell(p);
        if (well && landing < 0) landing = static_cast<int>(k);
        if (well && stompNow && p.stomps > 0) {
            chosen = static_cast<int>(k);
            break;
        }
    }
    if (chosen < 0) chosen = landing >= 0 ? landing : fallback >= 0 ? fallback : 0;
    Option o = options[static_cast<size_t>(chosen)];
    if (o.moveFor <= 0) o.dir = 0;
    // A new way to steer holds its key from now on.
    if (o.moveFor >= (1 << 20)) releaseMoveAt_ = 1 << 30;
    if (o.dir == 0) releaseMoveAt_ = frame;
    keys(engine, o.dir > 0, o.dir < 0, run_, o.jump && frame < releaseJumpAt_);
}

// --- every frame -------------------------------------------------------------------------------------

// The finish: the player has grabbed the pole (or a boss ended the level).
bool LevelBot::atFinish(eng::Scene&, const PlayerController& pc) const { return pc.isLevelFinished(); }

std::string LevelBot::deathOf(const PlayerController& pc) {
    if (pc.transform().position().y < -9) return "fell into a pit";
    return pc.time <= 0 ? "dead, out of time" : "dead";
}

void LevelBot::stop(const std::string& why) {
    outcome_ = Outcome::Stopped;
    why_ = why;
}

void LevelBot::feed(eng::Engine& engine, int64_t frame) {
    if (done()) return;
    endFrame_ = frame - 1;  // the state seen now is what the frames so far left
    GameManager& gm = GameManager::Instance();
    PlayerController* pc = gm.playerController;
    // Play has begun without anyone to play it: the map placed no player.
    if (gm.gameStarted && !seenPlayer_ && (!pc || !gm.player)) {
        stop("the level has no player (its map has no object in a \"player\" layer)");
        return;
    }
    if (!pc || !gm.player || !gm.gameStarted || eng::Time::timeScale() == 0) return;
    eng::Scene& scene = engine.scene();
    x_ = pc->transform().position().x;
    if (!seenPlayer_) {
        seenPlayer_ = true;
        bestX_ = x_;
        bestAt_ = frame;
    }
    if (pc->GetDead()) {
        stop(deathOf(*pc));
        return;
    }
    if (atFinish(scene, *pc)) {
        outcome_ = Outcome::Finished;
        return;
    }
    if (!look(scene, *pc)) return;

    // A boss fight, once begun, goes on until the level finishes.
    if (boss_.seen && boss_.fighting && bossLifes_ < 0) {
        bossLifes_ = boss_.lifes;
        bossHitAt_ = frame;
    }
    const bool bossFight = bossLifes_ >= 0;
    if (bossFight) {
        if (boss_.seen && boss_.lifes != bossLifes_) {
            bossLifes_ = boss_.lifes;
            bossHitAt_ = frame;
        }
        if (!boss_.dead && frame - bossHitAt_ > kBossPatience) {
            stop("no stomp on the boss for " + std::to_string(kBossPatience) + " frames");
            return;
        }
    } else if (x_ > bestX_ + 0.5f) {
        bestX_ = x_;
        bestAt_ = frame;
        if (tries_ > 0 && x_ > stuckX_ + 2) tries_ = 0;  // past what held it up
    } else if (frame - bestAt_ > kPatienceFrames) {
        if (++tries_ > kTries) {
            std::string why = "stuck" + (blockedBy_.empty() ? std::string() : " before " + blockedBy_);
            if (!scene.findWithTag("FinishFlag")) why += "; the level has no finish";
            stop(why);
            return;
        }
        // Back off for a run-up, further each time.
        if (tries_ == 1) stuckX_ = bestX_;
        backOffUntil_ = frame + 20 * tries_;
        bestAt_ = frame;
    }

    Body b = bodyOf(*pc);
    b.boosting = b.boosting && jump_;
    // Still in the air for a while: held up by something the feet do not touch.
    const bool still = std::fabs(b.vel.x) < 0.01f && std::fabs(b.vel.y) < 0.01f;
    perched_ = !b.grounded && still ? perched_ + 1 : 0;
    // Space was just pressed: the jump is under way before the feet leave the ground.
    const bool takingOff = jump_ && frame - jumpPressedAt_ <= 3;
    // On a rising platform the body rises with it, and still stands.
    const Mover* ridden = b.grounded ? under(b.pos, 0) : nullptr;
    const bool riding = ridden && ridden->vel.y > 0.5f && std::fabs(b.vel.y - ridden->vel.y) < 1;
    if (b.grounded && (b.vel.y <= 0.5f || riding) && !takingOff) {
        if (bossFight)
            decideBossOnGround(b, frame);
        else
            decideOnGround(b, frame);
    } else {
        // Rising off the ground the feet still touch it; the body is on its way up.
        if (b.vel.y > 0.5f) b.grounded = false;
        if (bossFight)
            decideBossInAir(b, frame);
        else
            decideInAir(b, frame);
    }
}

void LevelBot::endOfRun(int64_t frames) {
    if (done()) return;
    endFrame_ = frames;
    PlayerController* pc = GameManager::Instance().playerController;
    if (pc && eng::Engine::exists()) {
        x_ = pc->transform().position().x;
        if (atFinish(eng::Engine::instance().scene(), *pc)) {
            outcome_ = Outcome::Finished;
            return;
        }
        if (pc->GetDead()) {
            stop(deathOf(*pc));
            return;
        }
    }
    stop("out of frames");
}

std::string LevelBot::report() const {
    if (outcome_ == Outcome::Finished)
        return "bot: reached the finish at frame " + std::to_string(endFrame_) + " (x=" + fixed2(x_) + ")";
    return "bot: stopped at x=" + fixed2(x_) + " after " + std::to_string(endFrame_) + " frames (why: " +
           (why_.empty() ? std::string("still playing") : why_) + ")";
}

} // namespace game
