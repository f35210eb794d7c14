/*
 * Turns the service's list answer into checked promotions, keeping a fault in one entry from
 * costing the others. Read drives it: it refuses deep nesting, swaps bytes that are not UTF-8 for
 * a marker, parses, then tests each entry for the marker, its member types, its store link and its
 * video address, in that order. The address rules build on one another: store links fall back to
 * the web address test, which splits off host and port for the helpers. No state is kept between
 * calls.
 */
#include "services/CrossPromotionList.h"

#include <cctype>

#include "services/JsonService.h"

namespace {

// The marker that stands for bytes that are not UTF-8: a noncharacter (U+FFFF), reserved for a
// program's own use and never part of a game's name. The parser refuses a whole document over one
// bad byte, so bad bytes are swapped for it first and the promotion holding it is skipped.
constexpr const char* kNotUtf8 = "\xEF\xBF\xBF";

// Length of the well-formed UTF-8 sequence at `i`, or 0 when it is not one.
size_t Utf8Length(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n;
    // These bounds apply to the second byte only. The lead bytes E0, ED, F0 and F4 narrow them to
    // shut out overlong forms, surrogates and values above U+10FFFF: E0 9F 80 gives 0 because 9F
    // is below A0.
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, low = 0xA0;
    else if (c == 0xED) n = 3, high = 0x9F;   // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, low = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) n = 4, high = 0x8F;
    else return 0;
    // Must come before the reads below, since a sequence cut off by the end of the text would be
    // read past it.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < n; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return n;
}

std::string MarkBadBytes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8Length(text, i);
        if (n == 0) {
            out += kNotUtf8;
            // Steps over one byte only, so what follows a broken sequence is examined afresh. With
            // C3 just before a closing quote, C3 becomes the marker and the quote survives;
            // skipping two bytes would swallow it and break the whole document.
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

// Looks at keys as well as values, and at members the record does not read. A genuine U+FFFF in
// the answer counts as a marker too. Recursion is bounded by the nesting check Read makes before
// parsing.
bool HoldsMarker(const nlohmann::json& j) {
    if (j.is_string()) return j.get_ref<const std::string&>().find(kNotUtf8) != std::string::npos;
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key.find(kNotUtf8) != std::string::npos || HoldsMarker(value)) return true;
        }
    } else if (j.is_array()) {
        for (const auto& value : j) {
            if (HoldsMarker(value)) return true;
        }
    }
    return false;
}

bool IsHostLabelChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

bool IsHost(const std::string& host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {   // an IPv6 literal
        // The first character outside the set must be the closing bracket: in "[::1]" that is
        // index 4, the last one. Only the characters are checked, not the grouping of the address.
        return host.find_first_not_of("0123456789abcdefABCDEF:.", 1) == host.size() - 1;
    }
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    for (;;) {
        const size_t dot = host.find('.', start);
        const size_t end = dot == std::string::npos ? host.size() : dot;
        // An empty label fails, which covers a leading dot, a doubled dot and a trailing one.
        if (end == start || end - start > 63) return false;
        if (host[start] == '-' || host[end - 1] == '-') return false;   // a DNS label neither starts nor ends with one
        for (size_t i = start; i < end; ++i) {
            if (!IsHostLabelChar(host[i])) return false;
        }
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

bool IsPort(const std::string& port) {
    // The length and digit tests also protect std::stoi, which would throw on no digits or on a
    // number too large for int.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    const int n = std::stoi(port);
    return n >= 1 && n <= 65535;
}

// Only `s` is lower-cased, so `prefix` must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool CrossPromotionList::IsWebAddress(const std::string& url) {
    for (const char c : url) {
        // Two comparisons cover bytes from 0x80 up whichever way the platform treats char: signed,
        // they are negative and fall under the first; unsigned, they fall under the second.
        if (c <= ' ' || c >= 0x7f || c == '\\') return false;
    }
    size_t rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    const size_t end = url.find_first_of("/?#", rest);
    const std::string authority = url.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
    if (authority.find('@') != std::string::npos) return false;   // user:password@ names another host to a reader
    const size_t colon = authority.rfind(':');
    // A last colon with a ']' after it belongs to an IPv6 literal, not to a port: "[::1]" goes
    // whole to IsHost, while "[::1]:80" splits into "[::1]" and "80". A colon with nothing after
    // it fails in IsPort.
    if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        return IsHost(authority.substr(0, colon)) && IsPort(authority.substr(colon + 1));
    }
    return IsHost(authority);
}

bool CrossPromotionList::IsPackageName(const std::string& name) {
    int segments = 0;
    size_t start = 0;
    for (;;) {
        const size_t dot = name.find('.', start);
        const size_t end = dot == std::string::npos ? name.size() : dot;
        // The empty test comes first so that name[start] is read only when the segment has a
        // character.
        if (end == start || !std::isalpha(static_cast<unsigned char>(name[start]))) return false;
        for (size_t i = start; i < end; ++i) {
            const unsigned char c = static_cast<unsigned char>(name[i]);
            if (c >= 0x80 || (!std::isalnum(c) && c != '_')) return false;
        }
        ++segments;
        if (dot == std::string::npos) return segments >= 2;
        start = dot + 1;
    }
}

bool CrossPromotionList::IsStoreLink(const std::string& url) {
    static constexpr const char* kMarket = "market://details?id=";
    // The prefix is matched case-sensitively and everything after it must be the package name, so
    // a link with further parameters such as "&x=1" is refused.
    if (url.rfind(kMarket, 0) == 0) return IsPackageName(url.substr(std::char_traits<char>::length(kMarket)));
    return IsWebAddress(url);
}

bool CrossPromotionList::Read(const std::string& answer, std::vector<CrossPromotionViewModel>& out,
                              std::vector<std::string>& skipped, std::string& error) {
    out.clear();
    skipped.clear();
    if (!JsonService::NestsAtMost(answer)) {   // checked first: the reader and the walks below recurse per level
        error = JsonService::TooDeep();
        return false;
    }
    nlohmann::json list;
    try {
        // Marking rescues only bytes inside JSON texts; a bad byte between them still makes the
        // parse throw, and the answer fails whole.
        list = nlohmann::json::parse(MarkBadBytes(answer));
    } catch (const nlohmann::json::exception& e) {
        error = std::string("the answer is not a list of records: ") + e.what();
        return false;
    }
    if (!list.is_array()) {
        error = "the answer is not a list of records: it is not a list";
        return false;
    }
    // A hostile list may hold thousands of bad promotions: the first few are said, the rest counted.
    size_t unsaid = 0;
    auto skip = [&](size_t i, const std::string& why) {
        // With 13 bad promotions, 10 get a line each and `unsaid` ends at 3, giving the closing
        // line "3 more promotions skipped".
        if (skipped.size() == kMaxSkippedLines) {
            ++unsaid;
            return;
        }
        skipped.push_back("promotion " + std::to_string(i + 1) + " of " + std::to_string(list.size()) + " skipped: " + why);
    };
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        if (HoldsMarker(entry)) {
            skip(i, "its text is not UTF-8");
            continue;
        }
        // Made anew for each entry, because absent members leave their fields alone and would
        // otherwise keep the previous promotion's values.
        CrossPromotionViewModel v;
        try {
            entry.get_to(v);
        } catch (const nlohmann::json::exception& e) {
            skip(i, e.what());
            continue;
        }
        if (!v.androidUrl.empty() && !IsStoreLink(v.androidUrl)) {
            skip(i, "its store link is not an http, https or market://details?id= address");
            continue;
        }
        if (!IsWebAddress(v.videoUrl)) {
            skip(i, "its video address is not an http or https address");
            continue;
        }
        out.push_back(std::move(v));
    }
    if (unsaid > 0) skipped.push_back(std::to_string(unsaid) + " more promotions skipped");
    // An empty list, or one whose promotions were all skipped, is still a success, so callers must
    // check `out` as well.
    return true;
}
