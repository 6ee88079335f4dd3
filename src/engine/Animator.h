#pragma once
// Frame-by-frame animation: named states, each a list of frame ids (sprite
// frame names such as "player_run_0") shown at a frame rate, looping or not.
// The animator only decides which frame is showing; whoever draws listens to
// the frame-changed callback.
//
//   auto& anim = player.addComponent<SpriteAnimator>();
//   anim.addState("run", {"player_run_0", "player_run_1", "player_run_2"}, 12);
//   anim.addState("jump", {"player_jump_0", "player_jump_1"}, 10, false);
//   anim.onFrameChanged([&](const std::string& frame, int) { sprite.setFrame(frame); });
//   anim.play("run");
//
// Runs on game time: frozen while the time scale is 0. A state started during a
// frame shows its first frame at once and starts counting on the next frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace eng {

struct AnimationState {
    std::string name;
    std::vector<std::string> frames;
    float fps = 10;
    bool loop = true;
};

class SpriteAnimator : public Component {
public:
    // The frame id now showing and its index in the state.
    using FrameCallback = std::function<void(const std::string& frame, int index)>;
    // A non-looping state reached its end, or a looping state finished one round.
    using EndCallback = std::function<void(const std::string& state)>;

    const char* typeName() const override { return "SpriteAnimator"; }

    // Adds a state, or replaces the one with that name (a playing state restarts).
    AnimationState& addState(std::string name, std::vector<std::string> frames, float fps, bool loop = true);
    const AnimationState* state(std::string_view name) const;
    bool hasState(std::string_view name) const { return state(name) != nullptr; }
    const std::vector<AnimationState>& states() const;
    // Adds every state of the list in order, as addState does one by one. An
    // animator with no states yet shares the list instead of copying it (the
    // states of a template's instances); a later change to this animator's
    // states copies them first, so it never reaches the list or its other users.
    void addStates(std::shared_ptr<const std::vector<AnimationState>> list);

    // Starts a state. Asking for the state already playing keeps its place
    // unless restart is set. False (and a log line) for an unknown state.
    bool play(std::string_view name, bool restart = false);
    // Stays on the current frame; play() or setPaused(false) goes on.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // Playback speed factor (1 = the states' own rates).
    void setSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    float speed() const { return speed_; }

    // "" when nothing plays.
    const std::string& currentState() const;
    const std::string& currentFrame() const;
    int frameIndex() const { return frame_; }
    // Rounds played so far in the current state, with the part of this round (1.5 = half way through the second).
    float normalizedTime() const;
    // A non-looping state showed its last frame for its whole length.
    bool isFinished() const { return finished_; }

    // Listeners; the returned id removes one again. Both may be added or removed
    // from inside a callback, and a callback may play another state.
    int onFrameChanged(FrameCallback fn);
    int onAnimationEnd(EndCallback fn);
    void removeCallback(int id);

    // Set from templates: the state played when the object starts, and whether
    // frames are shown on the SpriteRenderer of the same object (frame ids are
    // then sprite names, "sheet/frame").
    const std::string& startState() const { return startState_; }
    void setStartState(std::string s) { startState_ = std::move(s); }
    bool drivesSprite() const { return drivesSprite_; }
    void setDrivesSprite(bool d) { drivesSprite_ = d; }

    void onStart() override;
    void update() override;

private:
    void showFrame(int index);
    std::string startState_;
    bool drivesSprite_ = true;
    int spriteListener_ = 0;
    void fireEnd();

    // Own or shared with others (then never changed in place); null when empty.
    std::shared_ptr<const std::vector<AnimationState>> states_;
    bool ownsStates_ = false;  // states_ was made by this animator (else it is copied before a change)
    std::vector<AnimationState>& ownStates();
    int current_ = -1;
    int frame_ = 0;
    double elapsed_ = 0;         // seconds into the state, scaled by speed
    int64_t startedFrame_ = -1;  // engine frame the state started in
    uint32_t playSerial_ = 0;    // bumped by every play(), to notice plays from callbacks
    float speed_ = 1;
    bool paused_ = false;
    bool finished_ = false;
    int nextId_ = 1;
    int rounds_ = 0;             // rounds of a looping state already reported
    int64_t passed_ = 0;         // frames passed in the state at the last update

    // Listeners added while a callback runs wait outside the list, so the
    // function running is never moved; removed ones are only blanked then.
    template <class Fn>
    struct Listeners {
        struct Entry {
            int id;
            Fn fn;
        };
        std::vector<Entry> list, pending;
        int depth = 0;
        bool blanked = false;
        template <class... Args>
        void call(const Args&... args) {
            ++depth;
            const size_t n = list.size();
            for (size_t i = 0; i < n; ++i)
                if (list[i].id) list[i].fn(args...);
            if (--depth == 0) settle();
        }
        void add(int id, Fn fn) { (depth ? pending : list).push_back({id, std::move(fn)}); }
        void remove(int id);
        void settle();
    };
    Listeners<FrameCallback> frameListeners_;
    Listeners<EndCallback> endListeners_;
};

} // namespace eng
