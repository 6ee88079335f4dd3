#pragma once
// What a gamepad player feels: one short shake for each kind of moment, light
// for what the player did (a bumped block, a stomp) and heavier for what it
// cost them (a hit, a lost life). Only the pad in use shakes (see
// eng::Input::rumble); keyboard and touch players feel nothing.
namespace game::padRumble {

enum class Moment { BlockBump, BrickBreak, Stomp, Hurt, Death, BossDown };

struct Shake {
    float low;      // the heavy motor, 0..1
    float high;     // the light motor, 0..1
    float seconds;  // real time
};

Shake shakeOf(Moment m);
void feel(Moment m);

} // namespace game::padRumble
