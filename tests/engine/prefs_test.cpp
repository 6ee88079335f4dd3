// Saved preferences: defaults, persistence across runs, damaged files, failed
// writes and crashes in the middle of a save.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <chrono>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using eng::Prefs;

namespace {

// Fixes the folder name prefix and names the save file inside it. The path is only built, so
// file() may name a file that does not exist yet.
struct TempDir : testsupport::TempDir {
    TempDir() : testsupport::TempDir("leaplands-prefs") {}
    std::string file() const { return (path / "prefs.json").string(); }
};
using testsupport::LogCapture;

// Engines built one after another from the same TempDir share one save folder, which is how the
// tests below play "the next run".
eng::EngineConfig configFor(const TempDir& dir) {
    eng::EngineConfig c;
    c.headless = true;
    c.userDataDir = dir.str();
    return c;
}

// Binary mode keeps line ends and NUL bytes as given. The temporary stream closes at the end of
// the statement, so the bytes are in the file before an engine opens it.
void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The fallback text is not valid JSON and matches no expected content, so a missing file makes a
// comparison or a parse fail instead of passing for an empty save.
std::string readFile(const std::string& path) { return eng::Files::read(path).value_or("<unreadable>"); }

// Runs `body` in a forked child and returns its exit code (or 128 + signal).
// The child reports its own failures on stderr and through the code.
int runInChild(const std::function<int()>& body) {
    // The child inherits a copy of whatever stdio still holds in its buffers, and the same text
    // could then be printed by both processes.
    fflush(nullptr);
    const pid_t pid = fork();
    // _exit keeps the child from returning into the test runner and from running exit handlers. By
    // then body has returned, so an engine local to it has already been destroyed, final save
    // included.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by signal 11 gives 139, which cannot be mistaken for the 0, 1 and 2 the
    // bodies return themselves.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A gtest expectation that fails in the child is lost with that process, so a check prints to
// stderr and returns 1 from the enclosing body. It therefore fits only in functions returning int.
// The return still runs destructors.
#define CHILD_CHECK(cond)                                                        \
    do {                                                                         \
        if (!(cond)) {                                                           \
            std::fprintf(stderr, "child check failed at line %d: %s\n", __LINE__, #cond); \
            return 1;                                                            \
        }                                                                        \
    } while (0)

} // namespace

TEST(Prefs, FreshInstallGivesDefaultsAndWritesNothingUntilASet) {
    TempDir dir;
    LogCapture log;
    // The capture is declared before the engine, so it sees start-up messages and, destroyed in
    // reverse order, outlives the engine.
    eng::Engine engine(configFor(dir));
    EXPECT_EQ(Prefs::getInt("COINS", 42), 42);
    EXPECT_EQ(Prefs::getString("PLAYER", "red"), "red");
    EXPECT_FALSE(Prefs::hasKey("COINS"));
    EXPECT_EQ(Prefs::path(), dir.file());
    // Reading a missing key returns the caller's default without storing it, so two reads and
    // hasKey leave no file behind.
    EXPECT_FALSE(fs::exists(dir.file()));
    EXPECT_TRUE(log.lines.empty());

    Prefs::setInt("COINS", 5);
    EXPECT_EQ(Prefs::getInt("COINS", 0), 5);  // visible at once
    EXPECT_TRUE(fs::exists(dir.file()));      // and already on disk
    // Parsed with the JSON library directly, so the check does not lean on the engine's own
    // reader.
    EXPECT_EQ(nlohmann::json::parse(readFile(dir.file()))["COINS"], 5);
}

TEST(Prefs, MissingUserDataFolderIsCreated) {
    TempDir dir;
    eng::EngineConfig c = configFor(dir);
    // Neither "a" nor "a/b" exists, so the whole chain of folders has to be made, not just the
    // last one.
    c.userDataDir = (dir.path / "a" / "b").string();
    eng::Engine engine(c);
    Prefs::setInt("X", 1);
    EXPECT_TRUE(fs::exists(dir.path / "a" / "b" / "prefs.json"));
}

TEST(Prefs, ValuesSurviveIntoTheNextRun) {
    TempDir dir;
    // The quote, the backslash and the line break need escaping in JSON; the rest are two-byte and
    // four-byte UTF-8 sequences, which must come back byte for byte.
    const std::string tricky = "quote\" back\\slash\nnew line \xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xAE";
    {
        eng::Engine engine(configFor(dir));
        // Both ends of the int range would show any narrowing or sign error on the way through the
        // file.
        Prefs::setInt("MAX", std::numeric_limits<int>::max());
        Prefs::setInt("MIN", std::numeric_limits<int>::min());
        Prefs::setInt("ZERO", 0);
        Prefs::setString("EMPTY", "");
        Prefs::setString("TRICKY", tricky);
        Prefs::setString("GONE", "soon");
        Prefs::deleteKey("GONE");
        Prefs::setInt("SWITCH", 3);
        Prefs::setString("SWITCH", "now text");  // a key changes type
    }
    {
        LogCapture log;
        eng::Engine engine(configFor(dir));
        EXPECT_EQ(Prefs::getInt("MAX", 1), std::numeric_limits<int>::max());
        EXPECT_EQ(Prefs::getInt("MIN", 1), std::numeric_limits<int>::min());
        EXPECT_EQ(Prefs::getInt("ZERO", 1), 0);
        EXPECT_TRUE(Prefs::hasKey("EMPTY"));
        // A stored empty string is a value: the default is for missing keys and other types only.
        EXPECT_EQ(Prefs::getString("EMPTY", "default"), "");
        EXPECT_EQ(Prefs::getString("TRICKY"), tricky);
        EXPECT_FALSE(Prefs::hasKey("GONE"));
        EXPECT_EQ(Prefs::getString("SWITCH"), "now text");
        // The later setString replaced the number 3, so the key exists but holds text and an int
        // read gives the caller's -1.
        EXPECT_EQ(Prefs::getInt("SWITCH", -1), -1);
        EXPECT_TRUE(log.lines.empty());
        // Nothing else is set after this, so the third engine finds the keys gone only if the
        // deletion itself reached the disk.
        Prefs::deleteAll();
    }
    {
        eng::Engine engine(configFor(dir));
        EXPECT_FALSE(Prefs::hasKey("MAX"));
        EXPECT_EQ(Prefs::getInt("MAX", 9), 9);
    }
}

TEST(Prefs, InvalidUtf8IsStoredAsItWillReadBack) {
    TempDir dir;
    std::string kept;
    {
        eng::Engine engine(configFor(dir));
        // The literal is split because "\xFE" followed directly by "cd" would be read as one
        // longer hex escape.
        Prefs::setString("NAME", "ab\xFF\xFE" "cd");
        kept = Prefs::getString("NAME");
        // Each invalid byte turns into U+FFFD, the three bytes EF BF BD: two bad bytes between
        // "ab" and "cd" make 10 bytes in all. The replacement happens on set, so this run already
        // sees what the next one will.
        EXPECT_EQ(kept, "ab\xEF\xBF\xBD\xEF\xBF\xBD" "cd");
    }
    eng::Engine engine(configFor(dir));
    EXPECT_EQ(Prefs::getString("NAME"), kept);
}

TEST(Prefs, ValueOfTheOtherTypeReadsAsTheDefault) {
    TempDir dir;
    const std::string text = R"({"A": "text", "B": 5, "C": "12"})";
    writeFile(dir.file(), text);
    LogCapture log;
    eng::Engine engine(configFor(dir));
    EXPECT_EQ(Prefs::getInt("A", 7), 7);
    EXPECT_EQ(Prefs::getString("A", "d"), "text");
    EXPECT_EQ(Prefs::getString("B", "d"), "d");
    EXPECT_EQ(Prefs::getInt("B", 0), 5);
    EXPECT_EQ(Prefs::getInt("C", 0), 0);  // no guessing: "12" is a string
    EXPECT_TRUE(Prefs::hasKey("A"));
    // A key of the other type is a valid entry, not damage: no log line, no backup, no rewrite.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(readFile(dir.file()), text);  // a valid file is not touched by reading
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The bytes are a std::string because some cases contain NUL.
struct DamagedCase {
    const char* name;
    std::string bytes;
    // Entries that survive (the rest read as defaults).
    std::vector<std::pair<std::string, int>> kept;
};

class PrefsDamaged : public ::testing::TestWithParam<DamagedCase> {};

// Three engines run in turn on one folder: the first meets the damage, the second must find a
// repaired file, and the third reads what the second saved.
TEST_P(PrefsDamaged, DefaultsApplyAndTheFileIsKeptAsABackup) {
    const DamagedCase& c = GetParam();
    TempDir dir;
    writeFile(dir.file(), c.bytes);
    // With number 1 taken, the new backup has to pick 2 and leave the earlier one alone.
    writeFile(dir.file() + ".bad-1", "an earlier backup");
    LogCapture log;
    {
        eng::Engine engine(configFor(dir));
        // COINS and NAME are unusable or absent in every case, and -5 appears in none of the
        // files, so it can only come from the default.
        EXPECT_EQ(Prefs::getInt("COINS", -5), -5);
        EXPECT_EQ(Prefs::getString("NAME", "dflt"), "dflt");
        for (const auto& [key, value] : c.kept) EXPECT_EQ(Prefs::getInt(key, -1), value) << key;

        // ASSERT, because the lines after it index log.lines[0].
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(dir.file()), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("prefs.json.bad-2"), std::string::npos) << log.lines[0];
        EXPECT_EQ(readFile(dir.file() + ".bad-2"), c.bytes);
        EXPECT_EQ(readFile(dir.file() + ".bad-1"), "an earlier backup");
    }
    {
        // What could be read was saved again at once, with nothing else written.
        eng::Engine engine(configFor(dir));
        for (const auto& [key, value] : c.kept) EXPECT_EQ(Prefs::getInt(key, -1), value) << key;
        EXPECT_EQ(log.lines.size(), 1u);  // the save file is whole again
        Prefs::setInt("COINS", 3);  // play goes on and saves normally
    }
    eng::Engine engine(configFor(dir));
    EXPECT_EQ(Prefs::getInt("COINS", 0), 3);
    for (const auto& [key, value] : c.kept) EXPECT_EQ(Prefs::getInt(key, -1), value) << key;
    EXPECT_EQ(log.lines.size(), 1u);
}

// Explicit lengths (18 and 13) keep bytes after an embedded NUL. 2147483648 and -2147483649 lie
// one step outside the int range; such an entry is dropped alone and LIVES stays. The 1e999 case
// lists no survivor although its LIVES entry is well formed.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsDamaged,
    ::testing::Values(
        DamagedCase{"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe junk", 18), {}},
        DamagedCase{"empty", "", {}},
        DamagedCase{"truncated", R"({"COINS": 12, "NAME": "Bo)", {}},
        DamagedCase{"truncated_after_value", R"({"COINS": 12,)", {}},
        DamagedCase{"array", R"([{"COINS": 12}])", {}},
        DamagedCase{"bare_number", "12", {}},
        DamagedCase{"nul_inside", std::string("{\"COINS\": 1\0}", 13), {}},
        DamagedCase{"beyond_int64", R"({"COINS": 99999999999999999999999999, "LIVES": 3})", {{"LIVES", 3}}},
        DamagedCase{"beyond_int32", R"({"COINS": 2147483648, "LIVES": 3})", {{"LIVES", 3}}},
        DamagedCase{"below_int32", R"({"COINS": -2147483649})", {}},
        DamagedCase{"exponent_overflow", R"({"COINS": 1e999, "LIVES": 3})", {}},
        DamagedCase{"fraction_and_bool", R"({"COINS": 1.5, "NAME": true, "LIVES": 2})", {{"LIVES", 2}}},
        DamagedCase{"nested", R"({"COINS": {"v": 1}, "NAME": ["x"]})", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Prefs, AFolderWhereTheFileShouldBeIsMovedAside) {
    TempDir dir;
    // A folder at the save path can be neither read as a file nor replaced by one, so it is
    // renamed with the same ".bad-N" scheme as a damaged file, which frees the path for the save
    // below.
    fs::create_directory(dir.file());
    LogCapture log;
    eng::Engine engine(configFor(dir));
    EXPECT_EQ(Prefs::getInt("COINS", 4), 4);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(dir.file()), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir.file() + ".bad-1"));
    Prefs::setInt("COINS", 6);
    EXPECT_EQ(nlohmann::json::parse(readFile(dir.file()))["COINS"], 6);
}

TEST(Prefs, ReadOnlyFolderKeepsPlayingAndLeavesTheOldSave) {
    TempDir dir;
    const std::string old = "{\"COINS\": 10}\n";
    writeFile(dir.file(), old);
    // Without write permission on the folder no new file can be created or renamed in it; making
    // the file read-only as well rules out writing in place.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir.file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Giving up root cannot be undone, so it happens in a child. The group goes first, because
    // after setuid the process may no longer change it. Code 2 tells a failed switch from a failed
    // check.
    const int code = runInChild([&]() -> int {
        // Root writes anywhere, so run the game as an ordinary user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
        LogCapture log;
        eng::Engine engine(configFor(dir));
        CHILD_CHECK(Prefs::getInt("COINS", 0) == 10);
        for (int i = 11; i <= 20; ++i) Prefs::setInt("COINS", i);  // a burst of failures
        Prefs::setString("NAME", "x");
        // Memory runs ahead of the disk: the game sees 20 while the file still says 10.
        CHILD_CHECK(Prefs::getInt("COINS", 0) == 20);
        CHILD_CHECK(Prefs::getString("NAME") == "x");
        CHILD_CHECK(!Prefs::save());
        // Ten setInt calls, one setString and one save all failed, yet they count as one burst and
        // give one line.
        CHILD_CHECK(log.lines.size() == 1);
        CHILD_CHECK(log.lines[0].find(dir.file()) != std::string::npos);
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(dir.file()), old);
    EXPECT_FALSE(fs::exists(dir.file() + ".tmp"));
}

TEST(Prefs, FullDiskIsLoggedOncePerBurstAndRecovers) {
    TempDir dir;
    {
        eng::Engine engine(configFor(dir));
        Prefs::setInt("COINS", 10);
    }
    const std::string old = readFile(dir.file());
    const int code = runInChild([&]() -> int {
        LogCapture log;
        eng::Engine engine(configFor(dir));
        CHILD_CHECK(Prefs::getInt("COINS", 0) == 10);
        // A file size limit makes every write fail the way a full disk does.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit holds for the whole process, hence the child. Only the soft limit is lowered,
        // so an ordinary user may raise it again. With SIGXFSZ ignored, a write past the limit
        // returns an error instead of killing the process.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tiny = saved;
        tiny.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tiny);
        Prefs::setInt("COINS", 11);
        Prefs::setInt("GEMS", 2);
        Prefs::setString("NAME", "abc");
        CHILD_CHECK(log.lines.size() == 1);
        // A failed save must leave the previous file as it was, byte for byte.
        CHILD_CHECK(eng::Files::read(dir.file()) == old);
        CHILD_CHECK(Prefs::getInt("GEMS", 0) == 2);

        setrlimit(RLIMIT_FSIZE, &saved);  // space again
        // One successful save writes everything that was held back, and the success ends the
        // burst.
        CHILD_CHECK(Prefs::save());
        CHILD_CHECK(log.lines.size() == 2);  // "works again"
        setrlimit(RLIMIT_FSIZE, &tiny);     // a second burst is reported again
        Prefs::setInt("COINS", 12);
        Prefs::setInt("COINS", 13);
        CHILD_CHECK(log.lines.size() == 3);
        // The limit has to be lifted before the return: 13 is still only in memory, and the
        // engine's destructor writes it.
        setrlimit(RLIMIT_FSIZE, &saved);
        return 0;  // the engine's end saves what is still unsaved
    });
    EXPECT_EQ(code, 0);
    eng::Engine engine(configFor(dir));
    EXPECT_EQ(Prefs::getInt("COINS", 0), 13);
    EXPECT_EQ(Prefs::getInt("GEMS", 0), 2);
    EXPECT_EQ(Prefs::getString("NAME"), "abc");
}

namespace {
// Large enough that a torn write would be easy to see.
std::string crashText(int n) {
    // The text depends only on n, so the parent can rebuild what the child wrote. For n = 7 a
    // piece is 9 bytes long, and 667 of them give 6003.
    std::string s;
    while (s.size() < 6000) s += "value " + std::to_string(n) + "; ";
    return s;
}
} // namespace

TEST(Prefs, KillingTheGameMidSaveNeverLeavesAHalfFile) {
    TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Carried over all rounds: they share one folder, and each child goes on from the N its
    // predecessor saved.
    int lastSeen = -1;
    for (int round = 0; round < 12; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            eng::setLogEcho(false);
            eng::Engine engine(configFor(dir));
            // With no file yet this is -1, so the first value saved is 0.
            int n = Prefs::getInt("N", -1);
            bool told = false;
            for (;;) {
                ++n;
                Prefs::setString("TEXT", crashText(n));
                Prefs::setInt("N", n);
                if (!told) {
                    // Sent only after a full pair of saves, so the parent can rely on both keys
                    // being in the file.
                    told = write(ready[1], "!", 1) == 1;
                }
            }
        }
        // With the parent's own write end closed, a child that dies early makes the read return 0
        // instead of blocking for ever.
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);  // the child is now writing
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
        // SIGKILL cannot be caught, so no destructor or final save tidies up after the child.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string bytes = readFile(dir.file());
        // Parsed without starting an engine, since an engine would move a damaged file aside and
        // hide the evidence.
        const auto parsed = eng::PrefsStore::parse(bytes);
        ASSERT_TRUE(parsed.usable()) << "round " << round << ": " << parsed.problem;
        const auto& v = parsed.values;
        ASSERT_TRUE(v.count("N") && v.count("TEXT")) << bytes.substr(0, 200);
        const int n = std::get<int>(v.at("N"));
        const std::string& text = std::get<std::string>(v.at("TEXT"));
        // TEXT is written just before N, so it is either N's or the next one's.
        EXPECT_TRUE(text == crashText(n) || text == crashText(n + 1)) << "round " << round << " N=" << n;
        EXPECT_GE(n, lastSeen) << "round " << round << " went back in time";
        lastSeen = n;
    }
    // Each of the 12 rounds adds at least one, so starting from -1 the minimum is 11. More than 12
    // shows that children went on saving after their first pair.
    EXPECT_GT(lastSeen, 12);  // the children really were saving
    // A backup would mean that some child found a damaged file when it started.
    EXPECT_FALSE(fs::exists(dir.file() + ".bad-1"));
}

namespace {
// Changes several values in one frame and reports what the file held then.
struct LevelEnd : eng::Component {
    // Both fields are filled inside update, so the test can look at memory and disk as they were
    // in the middle of the frame.
    std::string fileDuringFrame;
    int readBack = 0;
    void update() override {
        Prefs::setInt("STARS", 3);
        Prefs::setInt("COINS", 250);
        Prefs::setString("LAST_LEVEL", "1-3");
        readBack = Prefs::getInt("COINS", 0);
        fileDuringFrame = eng::Files::read(Prefs::path()).value_or("");
    }
};
} // namespace

TEST(Prefs, ChangesDuringAFrameReachDiskTogetherAtItsEnd) {
    TempDir dir;
    eng::Engine engine(configFor(dir));
    // The file must exist beforehand, so that "unchanged during the frame" compares real content.
    Prefs::setInt("COINS", 1);  // outside a frame: written at once
    const std::string before = readFile(dir.file());
    auto& level = engine.scene().createObject("Level").addComponent<LevelEnd>();
    engine.frame();
    EXPECT_EQ(level.readBack, 250);               // visible at once
    EXPECT_EQ(level.fileDuringFrame, before);     // not yet written mid-frame
    const auto after = nlohmann::json::parse(readFile(dir.file()));
    EXPECT_EQ(after["STARS"], 3);
    EXPECT_EQ(after["COINS"], 250);
    EXPECT_EQ(after["LAST_LEVEL"], "1-3");
}

namespace {
struct CoinCounter : eng::Component {
    int coins = 0;
    // Sets a new value each frame, so each frame ends with something to save.
    void update() override { Prefs::setInt("COINS", ++coins); }
};
} // namespace

TEST(Prefs, FailingWritesDuringPlayAreLoggedOnceAndCatchUp) {
    TempDir dir;
    const int code = runInChild([&]() -> int {
        LogCapture log;
        eng::Engine engine(configFor(dir));
        auto& counter = engine.scene().createObject("C").addComponent<CoinCounter>();
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tiny = saved;
        tiny.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &tiny);
        // 120 frames mean 120 failed saves at the ends of frames, and still a single line.
        for (int i = 0; i < 120; ++i) engine.frame();
        CHILD_CHECK(log.lines.size() == 1);
        // No save had succeeded before, so even a partial file under the final name would show up
        // here.
        CHILD_CHECK(!fs::exists(dir.file()));
        setrlimit(RLIMIT_FSIZE, &saved);
        // Frame 121 sets 121 and its end-of-frame save succeeds, which adds the second log line
        // and puts the newest value on disk.
        engine.frame();
        CHILD_CHECK(log.lines.size() == 2);
        const auto onDisk = eng::PrefsStore::parse(eng::Files::read(dir.file()).value_or(""));
        CHILD_CHECK(onDisk.usable());
        CHILD_CHECK(std::get<int>(onDisk.values.at("COINS")) == counter.coins);
        CHILD_CHECK(counter.coins == 121);
        return 0;
    });
    EXPECT_EQ(code, 0);
}
