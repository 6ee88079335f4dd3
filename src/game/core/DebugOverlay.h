#pragma once
// The developers' overlay, toggled with F3 in every scene: frames per second
// and the outline of every collider (solid ones green, trigger areas yellow,
// disabled ones grey).
#include <string>

#include "engine/Engine.h"

namespace game {

class DebugOverlay : public eng::EngineService {
public:
    DebugOverlay();
    ~DebugOverlay() override;

    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Frames per second, averaged over the last half second of real time.
    float fps() const { return fps_; }
    // The read-out as shown: "{0:F2} FPS".
    static std::string formatFps(float fps);

    void beginFrame() override;

private:
    int overlayId_ = 0;
    bool visible_ = false;
    float fps_ = 0;
    double windowStart_ = 0;
    int framesInWindow_ = 0;
};

} // namespace game
