#pragma once
// ReadNumber: the one strict reader of numbers typed from outside (the command line, scripts).
// The whole word must be one decimal number of the type it becomes: no hexadecimal, no locale, no
// leading '+' or spaces, no "inf" or "nan", nothing trailing, and a value the type cannot hold is
// refused rather than saturated — what a check accepts is exactly what then runs.
//
//   long long frames;
//   std::string why;
//   if (!engine::ReadNumber(word, false, frames, why)) Fail("frames takes a whole N (" + why + ")");

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

/// Reads the whole of `word` as a decimal T; `mayBeNegative` false refuses values below zero. The
/// range is checked on the value as converted to T, so "1e300" seconds is refused rather than
/// becoming an endless wait. On failure says why in `why`.
template <typename T>
bool ReadNumber(const std::string& word, bool mayBeNegative, T& out, std::string& why) {
    const char* first = word.data();
    const char* last = first + word.size();
    T value{};
    std::from_chars_result r{};
    // from_chars rather than strtod: no hexadecimal, no locale, no leading '+' or spaces, and the
    // caller sees where it stopped.
    if constexpr (std::is_floating_point_v<T>) {
        r = std::from_chars(first, last, value, std::chars_format::general);
    } else {
        r = std::from_chars(first, last, value, 10);
    }
    if (r.ec == std::errc::result_out_of_range) {
        why = "'" + word + "' is out of range";
        return false;
    }
    // from_chars takes "inf" and "nan"; nothing typed from outside wants either.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(static_cast<double>(value))) {
        why = "'" + word + (std::is_floating_point_v<T> ? "' is not a number" : "' is not a whole number");
        return false;
    }
    if constexpr (std::is_signed_v<T>) {
        if (!mayBeNegative && value < 0) {
            why = "'" + word + "' is negative";
            return false;
        }
    }
    out = value;
    return true;
}

}  // namespace engine
