/*
 * Moves the bubble to a fixed height with a linear tween and destroys its object when the tween
 * completes.
 */
#include "game/platforms/SwimBubble.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace game {

void SwimBubble::onStart() {
    const float y = transform().position().y;
    // From y = 5 the trip takes (15 - 5) * 0.1 = 1 second; a start above the top gives 0, not a
    // negative time.
    const float seconds = std::max(0.f, (kTopY - y) * kSecondsPerUnit);
    eng::Tween::moveY(gameObject(), kTopY, seconds).ease(eng::Ease::Linear).onComplete([this] { Destroy(); });
}

void SwimBubble::Destroy() {
    if (!gameObject().isDestroyed()) gameObject().destroy();
}

} // namespace game
