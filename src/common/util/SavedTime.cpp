/*
 * Converts a date-time to underscore-joined text and back. SaveNow stores what Of builds from the
 * current clock, while Read splits a text, parses each field and has the ranges judged last. Of
 * checks nothing, so a bad value is refused only on reading.
 */
#include "common/util/SavedTime.h"

#include <charconv>
#include <vector>

#include "platform/sdk/WallClock.h"
#include "platform/store/Settings.h"

namespace {

/// A whole field of plain decimal digits (an optional leading minus), fitting an int.
bool ParseField(const std::string& text, int& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // For "12x" the parse succeeds with 12 but stops at the x, so only the end test refuses it; a
    // number too big for int sets the error.
    return error == std::errc() && at == end;
}

}  // namespace

void SavedTime::SaveNow(engine::StringKey key) {
    engine::Settings::Set(key, Of(engine::WallClock::Current().Now()));
}

std::string SavedTime::Of(const engine::DateTime& t) {
    return std::to_string(t.year) + "_" + std::to_string(t.month) + "_" + std::to_string(t.day) + "_" +
           std::to_string(t.hour) + "_" + std::to_string(t.minute) + "_" + std::to_string(t.second);
}

std::optional<engine::DateTime> SavedTime::Read(const std::string& timeString) {
    std::vector<std::string> fields;
    size_t from = 0;
    // Stops at six fields, so text after a sixth underscore is ignored; "2024_3_7" leaves early
    // with three and is refused below.
    while (fields.size() < 6) {
        const size_t cut = timeString.find('_', from);
        fields.push_back(timeString.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
        if (cut == std::string::npos) break;
        from = cut + 1;
    }
    if (fields.size() < 6) return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        if (!ParseField(fields[i], v[i])) return std::nullopt;
    }
    const engine::DateTime time{v[0], v[1], v[2], v[3], v[4], v[5]};
    if (!time.IsValid()) return std::nullopt;
    return time;
}
