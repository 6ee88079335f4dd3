#pragma once
// The ad settings record and how it is read: from the JSON the remote sources
// hold, and from the local ad_settings.json file that stands in for them.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class BannerType { Banner = 0, SmartBanner = 1 };

struct APIInfo {
    BannerType bannerType = BannerType::Banner;
    std::string ID_APP;
    std::string ID_BANNER;
    std::string ID_FULL;
    std::string ID_REWARD;
    bool CanShowFull = true;
    int timeInterstitial = 20;
    int maxClickBanner = 3;
    int maxClickFull = 3;
    int maxClickVideo = 3;

    bool operator==(const APIInfo&) const = default;

    // One JSON object, members in the order above, bannerType as an integer.
    std::string toJson() const;
    // Members not given keep their defaults; unknown members are ignored. Not
    // a JSON object, a member of the wrong type or a banner type other than 0
    // or 1: nothing, and `error` says what was wrong.
    static std::optional<APIInfo> fromJson(std::string_view text, std::string* error = nullptr);
};

struct MyAPIExtention {
    // A unit identifier as it may be used: absent becomes "", and every
    // carriage return (left by settings edited on another system) is removed.
    static std::string CheckCorrect(const char* value);
    static std::string CheckCorrect(std::string_view value);
};

// The key/value strings of an ad settings file: one JSON object whose members
// are the keys; a string member is the value itself, any other member (the
// settings record written out as an object, say) is kept as its JSON text.
using AdSettingsValues = std::map<std::string, std::string, std::less<>>;

// Nothing, with `error` set, when the text is not one JSON object.
std::optional<AdSettingsValues> parseAdSettings(std::string_view text, std::string& error);
// A missing file gives nothing quietly; one that cannot be read or parsed
// gives one log line naming the file and the problem, and nothing.
std::optional<AdSettingsValues> readAdSettingsFile(const std::string& path);
// The values as a file readAdSettingsFile reads back.
std::string writeAdSettings(const AdSettingsValues& values);

} // namespace game
