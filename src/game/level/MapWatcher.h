#pragma once
// Live rebuilding for level makers (--watch): while a level is played, its map
// file is looked at twice a second, and when it was saved again the level is
// built anew from it, from the start. A map saved half-way (or broken) logs
// why it cannot be built and waits for the next save.
#include <cstdint>
#include <string>

#include "engine/Engine.h"

namespace game {

class MapWatcher : public eng::EngineService {
public:
    static constexpr double kPollSeconds = 0.5;  // real time

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    void endFrame(eng::Scene& scene) override;
    int rebuilds() const { return rebuilds_; }

private:
    // What tells one save from the next: the time written and the size.
    struct Stamp {
        int64_t written = 0;
        uintmax_t size = 0;
        bool exists = false;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const std::string& path);

    bool enabled_ = false;
    double nextPoll_ = 0;
    std::string path_;
    Stamp seen_;
    int rebuilds_ = 0;
};

} // namespace game
