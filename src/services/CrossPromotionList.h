#pragma once
// CrossPromotionList: reads the service's list answer one promotion at a time, and the rules for
// the addresses a promotion carries. One bad promotion (a member of the wrong type, text that is
// not UTF-8, a store link or video address of the wrong form) is skipped with one line saying why,
// up to kMaxSkippedLines lines, and one more line counts the promotions skipped past them; the
// others are kept in their order. An answer that is not a JSON list fails whole, as does one nested
// deeper than JsonService::kMaxDepth.
//
//   std::vector<CrossPromotionViewModel> list;
//   std::vector<std::string> skipped;
//   std::string error;
//   if (!CrossPromotionList::Read(answer, list, skipped, error)) engine::Log::Warning(error);
//   for (const std::string& why : skipped) engine::Log::Warning(why);
//
// The addresses come from a service, so they are read as hostile: a tap hands the store link to the
// system browser, the video address to the downloader.
//   store link      http(s)://host[:port][/…] with no user name or password (a host name's
//                   dot-separated labels neither start nor end with a hyphen), or
//                   market://details?id=PACKAGE (letters, digits and underscores in dot-separated
//                   segments, at least two, each starting with a letter: Android's package names)
//   video address   http(s)://host[:port][/…] as above
// Only printable ASCII (other characters percent-encoded); no backslash, which browsers read as a
// slash. An empty store link is kept (the tap then opens nothing); an empty video address is not.

#include <string>
#include <vector>

#include "services/CrossPromotionViewModel.h"

class CrossPromotionList {
public:
    CrossPromotionList() = delete;

    /// The most lines `skipped` holds one promotion each; past them one line counts the rest.
    static constexpr size_t kMaxSkippedLines = 10;

    /// Reads `answer` into `out` (replaced), skipping bad promotions with one line each in
    /// `skipped` (replaced; bounded as above). False, `out` empty and `error` set when the answer
    /// is not a JSON list or is nested too deep.
    static bool Read(const std::string& answer, std::vector<CrossPromotionViewModel>& out,
                     std::vector<std::string>& skipped, std::string& error);

    /// `url` is an http or https address with a host and nothing to log in with.
    static bool IsWebAddress(const std::string& url);
    /// `url` is a web address or a market link to a valid package.
    static bool IsStoreLink(const std::string& url);
    /// `name` has the form of an Android package name ("com.quorvale.skyhopper").
    static bool IsPackageName(const std::string& name);
};
