// Paths that must stay inside their folder, atomic writes, and the seeded RNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "engine/Files.h"
#include "engine/Random.h"
#include "engine_fixture.h"
#include "support/test_support.h"

using namespace eng;

namespace {

// Exercises path resolution, whole-file writes, content comparison and the seeded generator
// through static calls. The path tests work on text alone and create none of the folders they
// name, while the file tests each write inside a temporary folder of their own. The asset folder
// and the generator are state shared by the whole process, so one test puts the folder back and
// the random tests seed before they draw. Building an Engine also reseeds the generator, which one
// test relies on.
TEST(FilesResolveInside, AcceptsPathsInsideAndRefusesEverythingElse) {
    struct Case {
        const char* root;
        const char* base;
        const char* relative;
        std::optional<std::string> expected;
    };
    // The expected value for a refusal: an empty optional, which is not the same as an optional
    // holding an empty string.
    const std::optional<std::string> no;
    // The final path decides, not the steps on the way: "../assets/x" leaves the root and comes
    // back, so it passes. Under the root "../assets", "../../assets/x.png" ends one level higher,
    // in another folder of the same name, so it is refused. The root itself is refused too,
    // whether asked for as "." or "".
    const Case cases[] = {
        {"/game/assets", "", "maps/a.tmx", "/game/assets/maps/a.tmx"},
        {"/game/assets", "/game/assets/maps", "tiles.tsx", "/game/assets/maps/tiles.tsx"},
        {"/game/assets", "/game/assets/maps", "../sprites/x.png", "/game/assets/sprites/x.png"},
        {"/game/assets", "maps", "tiles.tsx", "/game/assets/maps/tiles.tsx"},  // base relative to the root
        {"/game/assets/", "", "./a//b/./c.png", "/game/assets/a/b/c.png"},
        {"/game/assets", "", "a/../b.png", "/game/assets/b.png"},
        {"/game/assets", "", "..", no},
        {"/game/assets", "", ".", no},
        {"/game/assets", "", "", no},
        {"/game/assets", "", "../assets/x", "/game/assets/x"},
        {"/game/assets", "", "../assets2/x", no},           // a sibling sharing the prefix
        {"/game/assets", "", "a/../../x", no},
        {"/game/assets", "/game/assets/maps", "../../save.dat", no},
        {"/game/assets", "/game/assets/maps", "../../../../etc/passwd", no},
        {"/game/assets", "", "/etc/passwd", no},
        {"/game/assets", "", "a\\..\\..\\x", no},
        {"/game/assets", "", "C:/x", no},
        {"/game/assets", "", "file://x", no},
        {"/game/assets", "/etc", "passwd", no},                // a base outside the root
        {"assets", "", "maps/a.tmx", "assets/maps/a.tmx"},
        {"assets", "", "../assets/x", "assets/x"},
        {"assets", "", "../x", no},
        {"../assets", "", "x.png", "../assets/x.png"},
        {"../assets", "", "../../assets/x.png", no},
        {".", "", "x.png", "x.png"},
        {".", "", "../x.png", no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " | " + c.base + " | " + c.relative);
        EXPECT_EQ(Files::resolveInside(c.root, c.base, c.relative), c.expected);
    }
    // An embedded NUL is refused (the literal above stops at it).
    EXPECT_EQ(Files::resolveInside("/r", "", std::string_view("a\0/../../x", 10)), no);
}

TEST(FilesResolveInside, AssetUsesTheAssetFolder) {
    const std::string saved = Files::assetDir();
    // The trailing slash must not turn into a double one in the joined path.
    Files::setAssetDir("/tmp/some/assets/");
    EXPECT_EQ(Files::asset("maps/one.tmx"), std::optional<std::string>("/tmp/some/assets/maps/one.tmx"));
    EXPECT_EQ(Files::asset("../one.tmx"), std::nullopt);
    // Reached even when a check above fails, because EXPECT does not leave the test; later tests
    // then see the folder they expect.
    Files::setAssetDir(saved);
}

TEST(FilesWrite, AtomicWriteReplacesWholeFileAndLeavesNoTemp) {
    testsupport::TempDir tmp("leaplands_files");
    const std::string dir = tmp.str();
    const std::string path = dir + "/save.json";
    std::string error;
    // At 21 bytes this is longer than the 6 of "second", so a rewrite that kept the old tail would
    // show in the read below.
    ASSERT_TRUE(Files::writeAtomic(path, "first version, longer", &error)) << error;
    ASSERT_TRUE(Files::writeAtomic(path, "second", &error)) << error;
    EXPECT_EQ(Files::read(path), std::optional<std::string>("second"));
    EXPECT_FALSE(Files::exists(path + ".tmp"));
    // The file holds 6 bytes and the limit is 3: the read gives nothing at all rather than the
    // first 3 bytes.
    EXPECT_EQ(Files::read(path, 3), std::nullopt) << "over the size limit";
    // Parent folders are not created, so the write fails and has to say why.
    EXPECT_FALSE(Files::writeAtomic(dir + "/missing/dir/x", "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST(FilesHolds, TrueOnlyForExactlyTheSameBytes) {
    testsupport::TempDir tmp("leaplands_holds");
    const std::string dir = tmp.str();
    const std::string path = dir + "/f";
    // Longer than one read, so a fault in matching later pieces shows.
    std::string big(40000, 'a');
    // The letters repeat every 23 bytes, which divides no power of two, so pieces compared at a
    // wrong block offset do not match by luck. '#' is not among them, so each altered copy really
    // differs.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 23);
    std::string lastDiffers = big;
    lastDiffers.back() = '#';
    std::string middleDiffers = big;
    middleDiffers[20000] = '#';
    struct Case {
        const char* what;
        std::string onDisk, text;
        bool same;
    };
    const Case cases[] = {
        {"same", "tileset", "tileset", true},
        {"empty", "", "", true},
        {"one byte differs", "tileset", "tilesat", false},
        {"text shorter", "tileset", "tiles", false},
        {"text longer", "tiles", "tileset", false},
        {"empty file", "", "x", false},
        {"big, same", big, big, true},
        {"big, last byte differs", big, lastDiffers, false},
        {"big, a middle byte differs", big, middleDiffers, false},
        {"big, text one byte short", big, big.substr(0, big.size() - 1), false},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, so a failed write must stop the test or the old
        // content would be compared.
        ASSERT_TRUE(Files::writeAtomic(path, c.onDisk));
        EXPECT_EQ(Files::holds(path, c.text), c.same) << c.what;
    }
    // Asked with empty text because an empty file does match it; a missing file must not pass for
    // an empty one.
    EXPECT_FALSE(Files::holds(dir + "/absent", "")) << "missing file";
    EXPECT_FALSE(Files::holds(dir, "")) << "a folder";
}

TEST(RandomTest, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    auto draw = [](uint64_t seed) {
        Random::seed(seed);
        std::vector<uint32_t> v;
        for (int i = 0; i < 64; ++i) v.push_back(Random::next());
        v.push_back(static_cast<uint32_t>(Random::range(0, 1000)));
        // Scaled up first, since a value below 1 would turn into 0 for each seed.
        v.push_back(static_cast<uint32_t>(Random::value() * 1e6f));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    EXPECT_NE(draw(0), draw(1));
    // The engine seeds from its configuration.
    const auto expected = draw(7);
    auto cfg = enginetest::headlessConfig();
    cfg.seed = 7;
    std::vector<uint32_t> fromEngine;
    {
        // The draws for the expected list have moved the generator on, so the lists agree only if
        // building the engine seeds it again.
        Engine e(cfg);
        for (int i = 0; i < 64; ++i) fromEngine.push_back(Random::next());
    }
    // Leaves out the last two entries, which come from range and value.
    EXPECT_EQ(fromEngine, std::vector<uint32_t>(expected.begin(), expected.begin() + 64));
}

TEST(RandomTest, RangesStayInBoundsAndCoverThem) {
    Random::seed(123);
    std::set<int> seen;
    // Starting at the opposite ends lets the first draw replace both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const int r = Random::range(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
        seen.insert(r);
        // The float overload may return its upper bound, unlike the integer one above.
        const float f = Random::range(2.f, 5.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 5.f);
        const float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The upper bound is left out, so -3 to 3 gives seven values.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    // An empty or reversed range gives back its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 2), 5);
    // The width of this range, 2^32 - 1, does not fit in an int.
    const int big = Random::range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(big, std::numeric_limits<int>::max());
}

} // namespace
