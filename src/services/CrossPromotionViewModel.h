#pragma once
// CrossPromotionViewModel: one promotion as the cross-promotion service describes it — one object of
// its list answer. Members are matched by name; absent ones keep the defaults below; a member of the
// wrong type makes the promotion unreadable (CrossPromotionList skips it), so half-read entries
// never reach the choice.

#include <nlohmann/json.hpp>
#include <string>

struct CrossPromotionViewModel {
    int index = 0;              ///< the service's numbering (not used by the game)
    std::string id;             ///< sent back in impression and click reports
    std::string name;           ///< the promoted game's name, shown under the thumbnail
    std::string buildId;        ///< the promoted game's Android package name (installed-app test)
    std::string urlScheme;      ///< not used on Android
    std::string iosUrl;         ///< not used on Android
    std::string androidUrl;     ///< the store link a tap opens
    bool ios = false;           ///< meant for the other platform
    bool android = false;       ///< meant for Android: only such promotions are picked
    std::string videoUrl;       ///< address of the promotion's video file
};

inline void from_json(const nlohmann::json& j, CrossPromotionViewModel& v) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a promotion is not an object", &j);
    auto take = [&j](const char* key, auto& field) {
        if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(field);
    };
    take("index", v.index);
    take("id", v.id);
    take("name", v.name);
    take("buildId", v.buildId);
    take("urlScheme", v.urlScheme);
    take("iosUrl", v.iosUrl);
    take("androidUrl", v.androidUrl);
    take("ios", v.ios);
    take("android", v.android);
    take("videoUrl", v.videoUrl);
}
