/*
 * Picks the frame to show from the time a state has been playing and tells listeners when it
 * changes. play() resets the clock and counters and shows frame 0; update() then adds scaled game
 * time, derives the frame and the finished rounds from the total, and reports through showFrame()
 * and fireEnd(). Drawing uses the same path: onStart() registers a listener that turns frame names
 * into sprites. A listener may call play() itself, so update() compares playSerial_ after a
 * callback before it goes on with the old state.
 */
#include "engine/Animator.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/SpriteRenderer.h"

#include <memory>
#include <unordered_map>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

namespace {
// The getters return references, so their empty answer has to be an object that outlives the call.
const std::string kNone;
const std::vector<AnimationState> kNoStates;
} // namespace

const std::vector<AnimationState>& SpriteAnimator::states() const { return states_ ? *states_ : kNoStates; }

// Makes the list changeable, copying it first if needed. The copy keeps the order, so current_
// stays a valid index, but pointers taken earlier from state() still point into the old list.
std::vector<AnimationState>& SpriteAnimator::ownStates() {
    // A list taken over by addStates() is copied even when this animator is its last holder,
    // because it may have been created const.
    if (!states_ || !ownsStates_ || states_.use_count() > 1) {
        states_ = states_ ? std::make_shared<std::vector<AnimationState>>(*states_)
                          : std::make_shared<std::vector<AnimationState>>();
        ownsStates_ = true;
    }
    // A list this animator made itself, as a changeable vector, and holds alone.
    return const_cast<std::vector<AnimationState>&>(*states_);
}

void SpriteAnimator::addStates(std::shared_ptr<const std::vector<AnimationState>> list) {
    if (!list || list->empty()) return;
    if (states().empty()) {
        // Shared only when adding one by one would keep it as it is: every
        // state with a frame rate and no name twice.
        bool plain = true;
        // A name listed twice has to go through addState(), where the later entry replaces the
        // earlier one. Shared as it is, state() would find the first of the two and play() the
        // last.
        for (size_t i = 0; i < list->size() && plain; ++i) {
            const AnimationState& s = (*list)[i];
            // Written as a negation so that NaN counts as no frame rate too.
            if (!(s.fps > 0)) plain = false;
            for (size_t k = 0; k < i && plain; ++k)
                if ((*list)[k].name == s.name) plain = false;
        }
        if (plain) {
            states_ = std::move(list);
            ownsStates_ = false;
            return;
        }
    }
    for (const AnimationState& s : *list) addState(s.name, s.frames, s.fps, s.loop);
}

// Erasing during a callback would shift the functions that call() is stepping through, so the
// entry only gets id 0, which call() skips. Real ids start at 1.
template <class Fn>
void SpriteAnimator::Listeners<Fn>::remove(int id) {
    for (auto& e : list)
        if (e.id == id) {
            e.id = 0;
            blanked = true;
        }
    // Nothing in pending is running, so it can be erased from at any time.
    std::erase_if(pending, [id](const Entry& e) { return e.id == id; });
    if (depth == 0) settle();
}

// Runs once no callback is active. Blanked entries go first and waiting ones are appended after,
// so listeners keep the order they were added in; one added inside a callback first hears the next
// event.
template <class Fn>
void SpriteAnimator::Listeners<Fn>::settle() {
    if (blanked) {
        std::erase_if(list, [](const Entry& e) { return e.id == 0; });
        blanked = false;
    }
    for (auto& e : pending) list.push_back(std::move(e));
    pending.clear();
}

AnimationState& SpriteAnimator::addState(std::string name, std::vector<std::string> frames, float fps, bool loop) {
    if (!(fps > 0)) {
        logWarning("animator: state \"" + name + "\" has no frame rate; it stays on its first frame");
        fps = 0;
    }
    std::vector<AnimationState>& states = ownStates();
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) {
            states[i].frames = std::move(frames);
            states[i].fps = fps;
            states[i].loop = loop;
            // The index still fits, but the elapsed time and the frame belong to the replaced
            // frames, so the state starts over.
            if (current_ == static_cast<int>(i)) play(states[i].name, true);
            return states[i];
        }
    states.push_back({std::move(name), std::move(frames), fps, loop});
    return states.back();
}

const AnimationState* SpriteAnimator::state(std::string_view name) const {
    for (auto& s : states())
        if (s.name == name) return &s;
    return nullptr;
}

bool SpriteAnimator::play(std::string_view name, bool restart) {
    int index = -1;
    const std::vector<AnimationState>& states = this->states();
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) index = static_cast<int>(i);
    if (index < 0) {
        logWarning("animator: \"" + gameObject().name() + "\" has no state \"" + std::string(name) + "\"");
        return false;
    }
    // Cleared before the early return below, so asking for the state already playing also lifts a
    // pause.
    paused_ = false;
    if (index == current_ && !restart) return true;
    current_ = index;
    elapsed_ = 0;
    rounds_ = 0;
    finished_ = false;
    startedFrame_ = Time::frameCount();
    // Raised before showFrame() calls any listener, so an update() further up the call stack can
    // tell that its state was replaced.
    ++playSerial_;
    passed_ = 0;
    // No real index equals -1, so showFrame(0) reports the first frame even if the previous state
    // also stood at index 0.
    frame_ = -1;
    showFrame(0);
    return true;
}

const std::string& SpriteAnimator::currentState() const { return current_ >= 0 ? (*states_)[current_].name : kNone; }

const std::string& SpriteAnimator::currentFrame() const {
    if (current_ < 0) return kNone;
    const auto& frames = (*states_)[current_].frames;
    // The index can lie outside the list, for example 0 in a state without frames.
    return frame_ >= 0 && frame_ < static_cast<int>(frames.size()) ? frames[frame_] : kNone;
}

float SpriteAnimator::normalizedTime() const {
    if (current_ < 0) return 0;
    const AnimationState& s = (*states_)[current_];
    if (s.frames.empty() || s.fps <= 0) return 0;
    // With 4 frames at 8 fps, 0.75 s gives 0.75 * 8 / 4 = 1.5 rounds; a state that does not loop
    // stops at 1.
    const double t = elapsed_ * s.fps / static_cast<double>(s.frames.size());
    return static_cast<float>(s.loop ? t : std::min(t, 1.0));
}

int SpriteAnimator::onFrameChanged(FrameCallback fn) {
    const int id = nextId_++;
    frameListeners_.add(id, std::move(fn));
    return id;
}

int SpriteAnimator::onAnimationEnd(EndCallback fn) {
    const int id = nextId_++;
    endListeners_.add(id, std::move(fn));
    return id;
}

// Both kinds of listener take their ids from one counter, so an id matches in at most one of the
// two lists.
void SpriteAnimator::removeCallback(int id) {
    frameListeners_.remove(id);
    endListeners_.remove(id);
}

void SpriteAnimator::showFrame(int index) {
    if (index == frame_) return;
    // Stored before the listeners run, so currentFrame() already gives the new frame inside a
    // callback. An index outside the list is stored too, but not reported.
    frame_ = index;
    const auto& frames = (*states_)[current_].frames;
    if (index < 0 || index >= static_cast<int>(frames.size())) return;
    // A copy of the id: a listener may replace the state's frames.
    const std::string frame = frames[index];
    frameListeners_.call(frame, index);
}

void SpriteAnimator::fireEnd() {
    // Copied because a listener may change the state list that holds the name.
    const std::string name = (*states_)[current_].name;
    endListeners_.call(name);
}

void SpriteAnimator::onStart() {
    if (drivesSprite_ && !spriteListener_)
        if (auto* renderer = gameObject().getComponent<SpriteRenderer>()) {
            // Frame names are looked up once. After that a frame change costs one
            // comparison with the name last shown at that index (states show their
            // frames in turn), or one hash when another state used the index.
            struct Cache {
                std::vector<std::pair<std::string, const Sprite*>> byIndex;
                std::unordered_map<std::string, const Sprite*> byName;
            };
            auto cache = std::make_shared<Cache>();
            spriteListener_ = onFrameChanged([this, renderer, cache](const std::string& frame, int index) {
                const auto slot = static_cast<size_t>(index);
                if (slot < cache->byIndex.size() && cache->byIndex[slot].first == frame) {
                    renderer->setSprite(cache->byIndex[slot].second);
                    return;
                }
                auto it = cache->byName.find(frame);
                if (it == cache->byName.end()) {
                    Graphics* g = Engine::exists() ? Engine::instance().findService<Graphics>() : nullptr;
                    // Nothing is cached on this way out, so the name is looked up again at a later
                    // frame change.
                    if (!g) return;
                    // A frame that is not there is said with the object and state that show it.
                    std::string who = gameObject().name();
                    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) who = p->name() + "/" + who;
                    who = "object \"" + who + "\"";
                    const std::string what = "SpriteAnimator state \"" + currentState() + "\"";
                    const LogAsker asker(who, what);
                    // The result is kept whatever it is, so this animator asks for each frame name
                    // only once.
                    it = cache->byName.emplace(frame, g->sprite(frame)).first;
                }
                if (slot >= cache->byIndex.size()) cache->byIndex.resize(slot + 1);
                cache->byIndex[slot] = {frame, it->second};
                renderer->setSprite(it->second);
            });
        }
    // Comes after the listener is registered, so the renderer gets the first frame. A state played
    // before the start is left alone.
    if (!startState_.empty() && currentState().empty()) play(startState_);
}

void SpriteAnimator::update() {
    if (current_ < 0 || paused_ || finished_) return;
    if (Time::frameCount() == startedFrame_) return;  // the first frame shows for its whole length
    const AnimationState& s = (*states_)[current_];
    const int count = static_cast<int>(s.frames.size());
    if (count == 0 || s.fps <= 0) return;
    elapsed_ += static_cast<double>(Time::deltaTime()) * speed_;
    // Frames passed since the state started; the small bias keeps a frame that
    // ends exactly on this update from slipping to the next one.
    const int64_t passed = static_cast<int64_t>(std::floor(elapsed_ * s.fps + 1e-6));
    // The frame and the rounds follow from the frames passed alone.
    if (passed == passed_) return;
    // Stored before any callback, because a play() inside one resets it to 0 and must not be
    // overwritten.
    passed_ = passed;
    const uint32_t serial = playSerial_;
    if (!s.loop) {
        // With 3 frames at 10 fps, index 2 shows from 0.2 s and passed reaches 3 at 0.3 s, so the
        // end comes after the last frame had its full length.
        if (passed < count) {
            showFrame(static_cast<int>(passed));
            return;
        }
        // A long step can jump past the last frame, so it is shown before the end is reported.
        showFrame(count - 1);
        if (serial != playSerial_) return;
        // Set before fireEnd(), so a listener sees the state as finished and a play() from it can
        // clear the flag again.
        finished_ = true;
        fireEnd();
        return;
    }
    // With 4 frames and 9 passed, 2 rounds are finished and frame 1 shows.
    const int64_t rounds = passed / count;
    // Each finished round is reported, then the frame of the new round shows.
    for (int guard = 0; rounds_ < rounds && guard < 64; ++guard) {
        ++rounds_;
        fireEnd();
        if (serial != playSerial_) return;
    }
    // One update reports at most 64 rounds; after a longer jump the rest count as reported instead
    // of spilling into later updates.
    rounds_ = static_cast<int>(rounds);
    showFrame(static_cast<int>(passed % count));
}

} // namespace eng
