// Ad settings: the record's JSON, identifiers cleaned before use, where the
// settings come from (built in, remote settings, remote configuration with its
// next-start rule) and what a bad settings file does.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "fake_ad_networks.h"

using adstest::Launch;
using game::APIInfo;

namespace {

// Sets just the interval and the full-screen unit and leaves the other fields at their defaults.
// That is why record(20, "f") equals a record read from {"ID_FULL": "f"}: 20 is the default
// interval.
APIInfo record(int timeInterstitial, const std::string& full) {
    APIInfo i;
    i.timeInterstitial = timeInterstitial;
    i.ID_FULL = full;
    return i;
}

// Binary mode keeps "\r\n" exactly as given, which the carriage-return test depends on. The stream
// is a temporary, so the file is flushed and closed before the function returns and a Launch can
// read it straight away.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// toJson() gives text, and wrapping that text in a json value before dump() quotes and escapes it.
// The record therefore sits in the file as a JSON string, while the tests further down write it as
// an inline object; both forms have to work.
std::string settingsFile(const APIInfo& info) {
    return "{\"APIInfo_android\": " + nlohmann::json(info.toJson()).dump() + "}";
}

TEST(AdSettingsRecord, JsonMembersComeInTheirOrder) {
    EXPECT_EQ(APIInfo{}.toJson(),
              R"({"bannerType":0,"ID_APP":"","ID_BANNER":"","ID_FULL":"","ID_REWARD":"","CanShowFull":true,)"
              R"("timeInterstitial":20,"maxClickBanner":3,"maxClickFull":3,"maxClickVideo":3})");
    // Values picked to strain the round trip: quotes that need escaping, a two-byte UTF-8 letter,
    // a negative interval, a cap of zero and the largest 32-bit int. An identifier or number lost
    // on the way would come back as its default and break the equality.
    APIInfo odd;
    odd.bannerType = game::BannerType::SmartBanner;
    odd.ID_APP = "app \"quoted\"";
    odd.ID_BANNER = "b\xC3\xA9";
    odd.ID_FULL = "f";
    odd.ID_REWARD = "r";
    odd.CanShowFull = false;
    odd.timeInterstitial = -4;
    odd.maxClickBanner = 0;
    odd.maxClickFull = 2147483647;
    odd.maxClickVideo = 9;
    EXPECT_EQ(APIInfo::fromJson(odd.toJson()), odd);
}

// nullopt means the whole record is refused, not just the bad member. Unknown members are skipped
// and null leaves the default, but no type is converted: "false", 0 and "20" all fail. 4294967296
// is 2^32 and does not fit an int, and 1e4009 is beyond a double.
TEST(AdSettingsRecord, ReadingTakesWhatIsGivenAndRejectsWhatIsWrong) {
    struct Case {
        const char* json;
        std::optional<APIInfo> expected;
    } cases[] = {
        {R"({})", APIInfo{}},
        {R"({"timeInterstitial": 7, "ID_FULL": "f", "unknown": [1, 2]})", record(7, "f")},
        {R"({"ID_FULL": null, "timeInterstitial": 7})", record(7, "")},
        {R"({"bannerType": 2})", std::nullopt},
        {R"({"bannerType": 1.5})", std::nullopt},
        {R"({"CanShowFull": "false"})", std::nullopt},
        {R"({"CanShowFull": 0})", std::nullopt},
        {R"({"timeInterstitial": "20"})", std::nullopt},
        {R"({"maxClickBanner": 4294967296})", std::nullopt},
        {R"({"maxClickBanner": 1e4009})", std::nullopt},
        {R"({"ID_BANNER": 12})", std::nullopt},
        {R"([{"ID_FULL": "f"}])", std::nullopt},
        {R"({"ID_FULL": "f")", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto got = APIInfo::fromJson(c.json, &error);
        EXPECT_EQ(got, c.expected) << c.json;
        // Ties the two results together: the error stays empty exactly when a record came back, so
        // a caller may test either one.
        EXPECT_EQ(error.empty(), c.expected.has_value()) << c.json << ": " << error;
    }
}

// Only '\r' is dropped; the '\n' of a line end stays, so "\r\n" shrinks to "\n". A null pointer
// reads as empty text, and the cast gives that null its type.
TEST(AdSettingsRecord, CheckCorrectDropsCarriageReturns) {
    EXPECT_EQ(game::MyAPIExtention::CheckCorrect(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(game::MyAPIExtention::CheckCorrect(""), "");
    EXPECT_EQ(game::MyAPIExtention::CheckCorrect("\rca-app\r~12\r\n"), "ca-app~12\n");
    // The explicit lengths matter: built from the bare literal, the string would stop at the zero
    // byte. Four characters go in, three come out, and the zero is kept like any other character.
    EXPECT_EQ(game::MyAPIExtention::CheckCorrect(std::string("a\0\rb", 4)), std::string("a\0b", 3));
}

// The parsed map holds text whatever the JSON type was: a string without its quotes, a number as
// its digits ("3"), an object as JSON that APIInfo::fromJson can read.
TEST(AdSettingsFile, ValuesAreStringsOrRecordsWrittenInline) {
    std::string error;
    const auto v = game::parseAdSettings(R"({"a": "text", "b": {"ID_FULL": "f"}, "c": 3})", error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->at("a"), "text");
    EXPECT_EQ(APIInfo::fromJson(v->at("b")), record(20, "f"));
    EXPECT_EQ(v->at("c"), "3");
    // Compares the maps and not the file text, so the writer is free to choose how it stores a
    // value as long as reading gives the same entries.
    const auto back = game::parseAdSettings(game::writeAdSettings(*v), error);
    EXPECT_EQ(back, v);
    for (const char* bad : {"", "{", "[]", "\"x\"", "{\"a\": 1,}", "{\"a\": 1e4009}"}) {
        // Cleared for every input; otherwise the message of the previous bad text would satisfy
        // the check below.
        error.clear();
        EXPECT_FALSE(game::parseAdSettings(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// ---------------------------------------------------------------- through the facade

struct SettingsTest : ::testing::Test {
    // The fixture is built anew for every test, so nothing stored by one test reaches another. The
    // table tests make a further directory per case for the same reason.
    testsupport::TempDir dir{"leaplands_ads"};
    std::string file() const { return dir / "ad_settings.json"; }

    // An interval of 30 differs from the default 20 and from the 7 and 9 used in files, so
    // comparing records shows which source won.
    static void builtIn(game::API& api) { api.apiAndroidInfo = record(30, "built-in"); }
};

// Escaped in the JSON ("\r") or pasted in raw (which bare JSON does not allow in a string).
TEST_F(SettingsTest, CarriageReturnsInIdentifiersStillReachTheRightUnits) {
    // The first string is two characters, a backslash and an r, which the JSON parser turns into a
    // carriage return. The second is the carriage return itself, and cr[0] tells them apart.
    for (const char* cr : {"\\r", "\r"}) {
        SCOPED_TRACE(cr[0] == '\r' ? "raw" : "escaped");
        const std::string r = cr;
        auto remote = std::make_unique<adstest::FakeRemoteSettings>();
        // The carriage returns sit at the end, at the start and in the middle of identifiers, so
        // trimming the ends alone would not be enough: "fu\rll" must become "full".
        remote->values["APIInfo_android"] = "{\"ID_APP\":\"app" + r + "\",\"ID_BANNER\":\"" + r +
                                            "banner\",\"ID_FULL\":\"fu" + r + "ll\",\"ID_REWARD\":\"reward" + r +
                                            "\",\"timeInterstitial\":7}";
        Launch a({.userDir = dir.str(), .settings = [](game::API& api) {
                      api.isUsingRemoteSettings = true;
                      api.isStartBanner = true;
                  },
                  .remoteSettings = std::move(remote)});
        EXPECT_EQ(a.api->currentInfo().timeInterstitial, 7);  // the remote record, not the built-in one
        EXPECT_EQ(a.primary->initialized, std::vector<std::string>{"app"});
        ASSERT_TRUE(a.primary->banner());
        EXPECT_EQ(a.primary->banner()->unitId, "banner");
        ASSERT_TRUE(a.primary->interstitial());
        EXPECT_EQ(a.primary->interstitial()->unitId, "full");
        EXPECT_EQ(a.primary->video.loads, std::vector<std::string>{"reward"});
    }
}

TEST_F(SettingsTest, WithoutAnAppIdentifierThePrimaryIsNotInitialised) {
    Launch a({.userDir = dir.str()});
    EXPECT_TRUE(a.primary->initialized.empty());
    // Its shared video is still asked for, and the fallback gets the game identifier.
    EXPECT_EQ(a.primary->video.loads.size(), 1u);
    // Comparing gameId with a value shows that the fallback was initialised; in the next test it
    // must hold no value at all.
    EXPECT_EQ(a.fallback->gameId, "");
}

TEST_F(SettingsTest, AnUnsupportedFallbackIsLeftAlone) {
    // Start is held back because support has to be switched off before Start() looks at the
    // networks; a Launch that starts by itself would be too late.
    Launch a({.userDir = dir.str(), .start = false});
    a.fallback->supported = false;
    a.api->ID_VIDEO_ADS = "game-7";
    a.api->Start();
    EXPECT_FALSE(a.fallback->gameId);
}

TEST_F(SettingsTest, WhereTheSettingsComeFromOverThreeStarts) {
    // The file holds A for the first start, B from the second on.
    const APIInfo A = record(7, "from-file-A"), B = record(9, "from-file-B"), X = record(30, "built-in");
    // expected is indexed by the start. With remote configuration the first start runs on X while
    // it fetches A, the second runs on A while it fetches B, and the third runs on B.
    struct Case {
        const char* name;
        bool remoteSettings, remoteConfig;
        APIInfo expected[3];
    } cases[] = {
        {"built in", false, false, {X, X, X}},
        {"remote settings: this start", true, false, {A, B, B}},
        {"remote settings win over remote configuration", true, true, {A, B, B}},
        {"remote configuration: the start after the fetch", false, true, {X, A, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made per case but outside the loop over starts: what one start stores must still be
        // there for the next, and must not leak into the next case.
        testsupport::TempDir user{"leaplands_ads"};
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            writeFile(user / "ad_settings.json", settingsFile(start == 0 ? A : B));
            // Lives for one pass of the loop, so every pass is a complete shutdown and restart
            // over the same user directory.
            Launch a({.userDir = user.str(), .settings = [&](game::API& api) {
                          builtIn(api);
                          api.isUsingRemoteSettings = c.remoteSettings;
                          api.isUsingRemoteConfig = c.remoteConfig;
                      }});
            // With remote configuration the networks come up some frames after Launch, so the
            // checks below have to wait.
            a.frames(4);
            ASSERT_TRUE(a.api->networksInitialised());
            EXPECT_EQ(a.api->currentInfo(), c.expected[start]);
            EXPECT_EQ(a.primary->interstitial()->unitId, c.expected[start].ID_FULL);
        }
    }
}

TEST_F(SettingsTest, RemoteConfigurationWaitsForItsServiceBeforeStartingTheNetworks) {
    Launch a({.userDir = dir.str(), .settings = [](game::API& api) { api.isUsingRemoteConfig = true; }});
    // Nothing is set up right after Launch, and a single frame is enough to finish. The request
    // below falls into that gap, and its continuation must still run exactly once.
    EXPECT_FALSE(a.api->networksInitialised());
    EXPECT_TRUE(a.primary->interstitials.empty());
    // Meanwhile a request still continues, a frame later.
    int ran = 0;
    a.api->ShowInterstitial([&] { ++ran; });
    a.frames(1);
    EXPECT_TRUE(a.api->networksInitialised());
    EXPECT_EQ(ran, 1);
}

TEST_F(SettingsTest, AFileWrittenOnAnotherSystemReadsTheSame) {
    // Carriage returns at the line ends and one left inside the identifier.
    for (bool config : {false, true}) {
        SCOPED_TRACE(config ? "remote configuration" : "remote settings");
        testsupport::TempDir user{"leaplands_ads"};
        writeFile(user / "ad_settings.json",
                  "{\r\n  \"APIInfo_android\": {\r\n    \"ID_FULL\": \"cr-unit\\r\"\r\n  }\r\n}\r\n");
        // The remote configuration reads on the second start what the first fetched.
        for (int start = 0; start < (config ? 2 : 1); ++start) {
            Launch a({.userDir = user.str(), .settings = [&](game::API& api) {
                          (config ? api.isUsingRemoteConfig : api.isUsingRemoteSettings) = true;
                      }});
            a.frames(4);
            if (config && start == 0) continue;
            // The stored record keeps its carriage return while the unit identifier has lost it:
            // cleaning happens where the identifier is used, not when the settings are read.
            EXPECT_EQ(a.api->currentInfo().ID_FULL, "cr-unit\r");
            EXPECT_EQ(a.primary->interstitial()->unitId, "cr-unit");
        }
    }
}

TEST_F(SettingsTest, ABadFileGivesOneLineAndTheBuiltInSettings) {
    struct Case {
        const char* text;
        const char* named;  // what the one line names
    } cases[] = {
        {"{\"APIInfo_android\": ", "ad_settings.json"},
        {"[\"APIInfo_android\"]", "ad_settings.json"},
        {"{\"APIInfo_android\": \"{broken\"}", "APIInfo_android"},
        {"{\"APIInfo_android\": {\"timeInterstitial\": \"20\"}}", "timeInterstitial"},
        {"{\"APIInfo_android\": {\"bannerType\": 5}}", "bannerType"},
    };
    for (bool config : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (config ? " (remote configuration)" : " (remote settings)"));
            testsupport::TempDir user{"leaplands_ads"};
            writeFile(user / "ad_settings.json", c.text);
            for (int start = 0; start < 2; ++start) {
                // Created before Launch to catch what is logged during the start, and renewed per
                // start so that the count below belongs to that start alone.
                testsupport::LogCapture log;
                Launch a({.userDir = user.str(), .settings = [&](game::API& api) {
                              builtIn(api);
                              (config ? api.isUsingRemoteConfig : api.isUsingRemoteSettings) = true;
                          }});
                a.frames(4);
                std::vector<std::string> lines;
                for (const auto& l : log.lines)
                    if (l.rfind("ads:", 0) == 0) lines.push_back(l);
                // A file that reads but holds a bad record: the remote configuration
                // meets the record only on the start after the one that fetched it.
                const bool fileLevel = std::string(c.named) == "ad_settings.json";
                // A bad "timeInterstitial" under remote configuration logs nothing on the first
                // start and one line on the second. A file that is not a JSON object is noticed
                // while fetching, so it logs one line on both.
                const size_t expected = config && start == 0 && !fileLevel ? 0 : 1;
                ASSERT_EQ(lines.size(), expected);
                if (expected) {
                    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
                }
                // One wrong member costs the whole record; the built-in settings stay in force
                // complete, not mixed with parts of the file.
                EXPECT_EQ(a.api->currentInfo(), record(30, "built-in"));
            }
        }
    }
}

TEST_F(SettingsTest, AMissingFileIsQuiet) {
    testsupport::LogCapture log;
    Launch a({.userDir = dir.str(), .settings = [](game::API& api) {
                  builtIn(api);
                  api.isUsingRemoteSettings = true;
              }});
    // rfind with position 0 is a prefix test: it gives 0 only for a line that begins with "ads:".
    // No file was written here, and a missing one is a normal state that must not be reported.
    for (const auto& l : log.lines) EXPECT_NE(l.rfind("ads:", 0), 0u) << l;
    EXPECT_EQ(a.api->currentInfo(), record(30, "built-in"));
}

} // namespace
