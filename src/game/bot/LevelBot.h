#pragma once
// A bot that plays a level the way a player would: it looks at the world (the
// player's body, the ground, walls, pits, enemies, traps and moving platforms
// ahead, through the physics queries) and presses the keys a player presses
// (Right, Left, Z to run, Space to jump), through the same event path input
// scripts use. The headless runner drives it with --bot.
//
// Each frame on the ground it foresees the next moments of simply walking on
// with a small model of the player's own movement (gravity, the held-jump
// boost, the fall pull, walls and ceilings from overlap queries, enemies and
// platforms moved by their speed). A platform under the feet carries the body
// (standing on a rising one is standing); one that comes into the body's side
// shoves it and is no ground to land on. A platform seen turning back at an end
// of its run (one going to and fro along a line) is foreseen turning there
// again, and so is an enemy going to and fro (a fireball's leap, the same for
// every fireball, turns at its top and bottom), and a walker turning at the
// enemy obstacles about it; a spinning saw reaches as far as its turned
// corners will by then. When that walk ends in a pit, a trap, an enemy or
// against a wall in the next moments, it tries jumps of every height (Space
// held shorter or longer) at walking and running speed, and takes the one in
// the middle of the widest range of good ones, so a little timing error still
// lands; before a trap no such jump clears (spikes hanging low over it) it
// tries them going straight up first and pressing Right a moment later. In the
// air it keeps checking where it will come down and lets go of Right (which
// stops the player in the air) or of Space when that lands better. With no good
// jump it walks on to the edge of a pit or trap and waits there, waits for an
// enemy to come into reach of a jump (jumping on the spot or giving way when
// one walks into it); held up in the air on a corner the feet do not reach, it
// steps on to stand. When it has made no progress for a few seconds it backs
// off for a run-up and tries again; after a few tries it gives up. It does not
// swim, squat into pipes or look for bonus areas.
//
// A boss fight (a boss in view, the level timer stopped) has no finish to walk
// to: the bot closes in on the boss and, from the ground, tries jumps towards it
// and on the spot for one that comes down on top of it; in the air it steers
// for the stomp. The boss alone is foreseen falling back under its gravity when
// it jumps, given more room and stomped only well over its top; in the fight a
// turning chain's whole circle is kept clear. While the boss blinks after a lost
// life it keeps its distance; shots and the boss's touch count as hurt like any
// enemy's. The fight is over when the level finishes.
//
// The bot is deterministic: it decides from the world's state alone.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {
class Engine;
class Scene;
class PhysicsWorld;
class Collider2D;
} // namespace eng

namespace game {

class PlayerController;

class LevelBot {
public:
    enum class Outcome { Playing, Finished, Stopped };

    // Presses or lets go of keys for `frame` (frames count from 1), just before it runs.
    void feed(eng::Engine& engine, int64_t frame);
    // The run ended after `frames` frames without the bot ending it first.
    void endOfRun(int64_t frames);

    Outcome outcome() const { return outcome_; }
    bool done() const { return outcome_ != Outcome::Playing; }
    // "bot: reached the finish at frame N (x=...)" or "bot: stopped at x=... after N frames (why: ...)".
    std::string report() const;

    // --- the bot's model of the player's movement --------------------------------------------
    // The player's body as the model moves it, one physics step at a time.
    struct Body {
        eng::Vec2 pos;       // the player's position (the feet's centre)
        eng::Vec2 vel;
        bool grounded = false;
        bool boosting = false;  // the held jump still lifts
        float jumpStart = 0;
    };
    // The moves a plan makes, by physics step from now.
    struct Plan {
        int jumpAt = -1;             // step the jump starts (-1: no jump)
        int boostUntil = 0;          // Space is held before this step
        int moveFrom = 0;            // the direction key is held from this step
        int moveUntil = 1 << 30;     // and before this one
        bool left = false;       // that key is Left (backing off, or a boss behind)
        int afterStomp = 0;      // after a stomp: Right (1), Left (-1) held, or as before (0)
        bool fast = false;       // Z held: the running speed
    };
    enum class End { Walking, Landed, Fell, Hurt, Blocked };
    enum class Hazard { None, Trap, Enemy };
    struct Prediction {
        End end = End::Walking;
        int steps = 0;       // steps simulated
        int troubleAt = -1;  // step the walk left the ground, ran into a wall or got hurt
        eng::Vec2 pos;       // where it ended
        float bestX = 0;     // furthest x reached on the way
        float topY = 0;      // highest y reached on the way
        int stomps = 0;
        bool jumped = false;
        bool airborne = false;  // left the ground on the way
        Hazard hurtBy = Hazard::None;
    };

    // What the model foresees for the player of `scene` as it is now, under `plan`:
    // at least `maxSteps` steps and on until it stands (or only until it lands).
    Prediction foresee(eng::Scene& scene, const Plan& plan, int maxSteps, bool stopOnLanding);
    // A jump with Space pressed now and held for a boost of `boostSteps` physics
    // steps more: the press is read in the coming frame, after that frame's step,
    // so the jump leaves the ground in the step after.
    static Plan jumpPlan(int boostSteps, bool fast) {
        Plan p;
        p.jumpAt = 2;
        p.boostUntil = 3 + boostSteps;
        p.fast = fast;
        return p;
    }
    // Frames Space stays down for that boost (frames are 1/60 s, steps 1/50 s).
    static int holdFrames(int boostSteps) { return ((boostSteps + 1) * 6 + 2) / 5; }

private:
    struct Enemy {
        eng::Rect box;
        eng::Vec2 vel;
        bool stompable = true;
        uint64_t id = 0;
        // A walker turns between the enemy obstacles on either side, and one seen
        // turning back turns there again: its box's corner stays in [minX, maxX]
        // by [minY, maxY].
        float minX = -1e9f, maxX = 1e9f;
        float minY = -1e9f, maxY = 1e9f;
        bool turns = false;  // one that turns there at all
        // One in the air falls back under this gravity onto the ground at floorY.
        float gravity = 0, floorY = -1e9f;
        float margin = 0.1f;       // room given to it beyond its box
        float stompOverlap = 0;    // a stomp must come down this far over its top, then and a step later
        bool spins = false;   // turns about a hub: the box is the whole circle, still
        // A square blade spinning about its middle: half its side, its angle now
        // and how fast it turns (radians, per second); 0: none.
        float spinHalf = 0, spinAngle = 0, spinRate = 0;
        // Where its box is `t` seconds from now, and how fast it goes then.
        eng::Rect at(float t) const;
        eng::Vec2 velAt(float t) const;
    };
    // The level's boss, when one is in sight.
    struct Boss {
        bool seen = false;
        bool fighting = false;  // its fight has begun: the level timer stopped
        bool dead = false;
        bool blinking = false;  // just lost a life: stomps do nothing for a moment
        bool shoots = false;
        int lifes = 0;
        eng::Rect box;
        uint64_t id = 0;
    };
    // A solid that moves: a platform, a trampoline.
    struct Mover {
        eng::Rect box;
        eng::Vec2 vel;
        uint64_t id = 0;
        // Where it has been seen to turn back: its box's corner stays in [lo, hi].
        eng::Vec2 lo{-1e9f, -1e9f}, hi{1e9f, 1e9f};
        // Where its box is `t` seconds from now, and how fast it goes then.
        eng::Rect at(float t) const;
        eng::Vec2 velAt(float t) const;
    };
    // How a platform or an enemy has been seen to go, from look to look.
    struct Travel {
        uint64_t id = 0;
        eng::Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};  // the furthest its box's corner went
        eng::Vec2 lastVel;                             // its last speed, on each axis, that was not 0
        bool turnedAtMin[2] = {}, turnedAtMax[2] = {};
        bool straight = true;  // only ever seen going along one axis at a time
    };
    // Keeps the travel of the thing `id` (its box and speed now) up to date and
    // narrows [lo, hi], where its box's corner stays, to the turns seen so far.
    void learnTurns(uint64_t id, const eng::Rect& box, eng::Vec2 speed, eng::Vec2& lo, eng::Vec2& hi);
    // What the bot sees this frame.
    struct View {
        eng::PhysicsWorld* physics = nullptr;
        uint32_t solidMask = 0;
        eng::Vec2 bodyOffset, bodySize;  // the player's box, relative to its position
        eng::Vec2 feetOffset, feetSize;  // the feet sensor
        float walkSpeed = 11, runSpeed = 18, jumpSpeed = 20;
        float gravity = -34.335f;
        std::vector<Enemy> enemies;
        std::vector<eng::Rect> traps;
        std::vector<eng::Rect> obstacles;  // what turns walkers
        std::vector<Mover> movers;
    };

    void keys(eng::Engine& engine, bool right, bool left, bool run, bool jump);
    bool look(eng::Scene& scene, PlayerController& pc);
    Body bodyOf(const PlayerController& pc) const;
    Prediction predict(Body b, const Plan& plan, int maxSteps, bool stopOnLanding) const;
    // Something solid in the box at `t` seconds from now.
    bool solidAt(eng::Vec2 pos, eng::Vec2 offset, eng::Vec2 size, float t) const;
    // The sideways speed of a moving platform in the body at `pos` at `t` seconds
    // from now (0: none): one that came into its side rather than under its feet.
    float pushOf(eng::Vec2 pos, float t) const;
    // The moving platform under the feet of the body standing at `pos`, `t` seconds from now.
    const Mover* under(eng::Vec2 pos, float t) const;
    bool landsWell(const Prediction& p) const;
    // The body standing at `pos` is within a little room of a trap beside it.
    bool nearTrap(eng::Vec2 pos) const;
    void stop(const std::string& why);
    bool atFinish(eng::Scene& scene, const PlayerController& pc) const;
    static std::string deathOf(const PlayerController& pc);
    void decideOnGround(const Body& b, int64_t frame);
    void decideInAir(const Body& b, int64_t frame);
    // Where each walker in sight turns, and where one in the air comes down.
    void foreseeEnemyMoves();
    // The boss fight.
    struct Jump {
        Plan plan;
        int boost = 0;
        int margin = 0;  // good neighbours of the chosen boost on each side
    };
    // The jump, of those towards `dir` and on the spot (and, unless `stomping`, the
    // other way when neither does) at both speeds and with the direction key let go
    // at a few moments, in the middle of the widest range of boosts `good(prediction,
    // plan)` accepts. A stomp that lands badly is tried again with a key held after it.
    template <class Good>
    bool bestJump(const Body& b, int dir, bool stomping, Good good, Jump& out);
    // The stomp of `plan` also comes off with the boss turned about now.
    bool stompsAnyway(const Body& b, const Plan& plan);
    void pressJump(const Jump& j, int64_t frame);
    void decideBossOnGround(const Body& b, int64_t frame);
    void decideBossInAir(const Body& b, int64_t frame);
    // Nothing to do but keep out of harm's way: stand, or jump or step aside.
    void keepSafe(const Body& b, int64_t frame, int awayDir);

    // Where each enemy in sight was at the last look.
    struct Seen {
        uint64_t id;
        eng::Vec2 centre;
        double time;
    };
    std::vector<Seen> seen_, seenNow_;
    std::vector<Travel> travels_;
    std::vector<eng::Collider2D*> colliders_;  // scratch of the look around
    mutable std::vector<char> stomped_;         // scratch of a prediction
    mutable std::vector<eng::Collider2D*> hits_;  // scratch of a solid test

    View view_;
    Outcome outcome_ = Outcome::Playing;
    std::string why_;
    int64_t endFrame_ = 0;
    float x_ = 0;
    bool seenPlayer_ = false;

    // Keys held now.
    bool right_ = false, left_ = false, run_ = false, jump_ = false;
    // The jump being made: when Space went down and when it is let go.
    int64_t releaseJumpAt_ = 0;
    int64_t jumpPressedAt_ = -100;
    int64_t releaseMoveAt_ = 0;  // a boss jump's direction key goes up at this frame
    int64_t pressMoveAt_ = 0;    // a jump straight up first presses Right at this frame
    int perched_ = 0;            // frames the body has been still without the feet on the ground
    struct SteerOption {
        int dir;
        int moveFor;  // steps the direction key stays down
        bool jump;
    };
    std::vector<SteerOption> options_;  // scratch of a steer in the air

    // Progress: the furthest x and when it was reached; the tries to get unstuck.
    float bestX_ = -1e9f;
    int64_t bestAt_ = 0;
    int tries_ = 0;
    float stuckX_ = 0;       // where the last try to get unstuck began
    int64_t backOffUntil_ = 0;
    std::string blockedBy_;  // what stopped the last walk ahead

    Boss boss_;
    int bossLifes_ = -1;     // the boss's lives at the last look of the fight (-1: no fight yet)
    int64_t bossHitAt_ = 0;  // the frame the boss last lost a life (or the fight began)
    int64_t nextStompSearch_ = 0;
};

} // namespace game
