// Start-up cost of the game binary: from exec to the first finished headless
// frame of the start scene, and the peak memory of that run; and the peak
// memory of a windowed run that plays a level's music.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {
struct RunResult {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};

// `env`: extra NAME=value entries on top of this process's environment.
RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<char*> argv;
    std::string bin = LEAPLANDS_BINARY;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 0, 0);
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (auto& e : envCopy) envp.push_back(e.data());
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    RunResult r;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) return r;
    int status = 0;
    struct rusage ru{};
    wait4(pid, &status, 0, &ru);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.maxRssKb = ru.ru_maxrss;
    r.status = status;
    posix_spawn_file_actions_destroy(&fa);
    return r;
}

// Times each run of the game binary and reports the highest peak memory seen.
void timeRuns(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    long peak = 0;
    for (auto _ : state) {
        RunResult r = runGame(args, env);
        if (r.status != 0) {
            state.SkipWithError("the game binary failed");
            return;
        }
        state.SetIterationTime(r.seconds);
        peak = std::max(peak, r.maxRssKb);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

// Target: at most 150 ms to the first finished frame, at most 60 MB peak.
void BM_StartToFirstFrame(benchmark::State& state) {
    timeRuns(state, {"--headless", "--draw-every-frame", "--frames", "1"});
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Peak memory while the start scene shows its loading screen (target: 60 MB);
// with a frame count past its switch, the menu's pictures count too.
void BM_StartScenePeakMemory(benchmark::State& state) {
    timeRuns(state, {"--headless", "--draw-every-frame", "--frames", std::to_string(state.range(0))});
}
BENCHMARK(BM_StartScenePeakMemory)->Arg(5)->Arg(60)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Peak memory of a windowed run of level 1 on SDL's dummy video and audio
// drivers, long enough (frames at the display rate) for the get-ready intro to
// end and the level's music to play: a real mixer, with every piece of the
// music manager loaded. Music streams, so this stays near the headless figure
// plus the renderer; decoding every piece whole cost some 35 MB more.
// Target: at most 80 MB.
void BM_WindowedLevelPeakMemory(benchmark::State& state) {
    timeRuns(state, {"--level", "1", "--frames", std::to_string(state.range(0))},
             {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}
BENCHMARK(BM_WindowedLevelPeakMemory)->Arg(240)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace

BENCHMARK_MAIN();
