/*
 * Looks up a fixed pair of motor strengths and a length for a moment, then passes them to the
 * engine's input service.
 */
#include "game/core/PadRumble.h"

#include "engine/Engine.h"
#include "engine/Input.h"

namespace game::padRumble {

Shake shakeOf(Moment m) {
    switch (m) {
    case Moment::BlockBump: return {0.10f, 0.35f, 0.08f};
    case Moment::BrickBreak: return {0.30f, 0.45f, 0.12f};
    case Moment::Stomp: return {0.15f, 0.50f, 0.10f};
    case Moment::Hurt: return {0.60f, 0.70f, 0.30f};
    case Moment::Death: return {0.85f, 0.60f, 0.55f};
    case Moment::BossDown: return {0.70f, 0.40f, 0.70f};
    }
    // Reached only by a value outside the enumerators; it gives a shake without strength or
    // length.
    return {0, 0, 0};
}

void feel(Moment m) {
    const Shake s = shakeOf(m);
    eng::Engine::instance().service<eng::Input>().rumble(s.low, s.high, s.seconds);
}

} // namespace game::padRumble
