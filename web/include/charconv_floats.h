// The floating-point to_chars and from_chars of the web build's <charconv>, as plain functions
// (in their own namespace, so the desktop's tests can check them against its own library).
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace beamup_charconv {

// Significant digits and decimal exponent of the shortest %e text that reads back as v.
template <class T>
inline bool Shortest(T v, std::string& digits, int& exponent) {
    constexpr int kMaxDigits = sizeof(T) == 4 ? 9 : 17;
    char text[64];
    for (int precision = 0; precision < kMaxDigits; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(v));
        const T back = sizeof(T) == 4 ? static_cast<T>(std::strtof(text, nullptr)) : static_cast<T>(std::strtod(text, nullptr));
        if (back == v || precision + 1 == kMaxDigits) break;
    }
    const char* e = std::strchr(text, 'e');
    if (!e) return false;
    digits.clear();
    for (const char* p = text; p < e; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    exponent = std::atoi(e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return true;
}

template <class T>
inline std::to_chars_result ToChars(char* first, char* last, T v) {
    std::string out;
    if (std::signbit(v)) out += '-';
    const T a = std::fabs(v);
    if (std::isnan(v)) {
        out += "nan";
    } else if (std::isinf(v)) {
        out += "inf";
    } else if (a == 0) {
        out += '0';
    } else {
        std::string digits;
        int exponent = 0;
        if (!Shortest(a, digits, exponent)) return {last, std::errc::value_too_large};
        const int n = static_cast<int>(digits.size());
        std::string scientific = digits.substr(0, 1);
        if (n > 1) scientific += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        scientific += exp;
        std::string fixed;
        if (exponent >= n - 1) {
            // A whole number is written out exactly, as the desktop's library does (123456792, not
            // 123456790): the same length, so the choice between the forms is unchanged.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(a));
            fixed = whole;
        } else if (exponent >= 0) {
            fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
        } else {
            fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    if (out.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}


// The longest prefix of [first, last) that the general format takes: sign, digits with one point,
// an exponent with digits; or inf, infinity, nan. strtod then reads exactly that prefix.
inline const char* GeneralPrefixEnd(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const auto word = [&](const char* w) {
        const size_t n = std::strlen(w);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        return true;
    };
    if (word("infinity")) return p + 8;
    if (word("inf") || word("nan")) return p + 3;
    const char* digitsStart = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    bool any = p > digitsStart;
    if (p < last && *p == '.') {
        const char* frac = ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        any = any || p > frac;
    }
    if (!any) return first;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        const char* expDigits = e;
        while (e < last && *e >= '0' && *e <= '9') ++e;
        if (e > expDigits) p = e;
    }
    return p;
}

template <class T>
inline std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    const char* end = GeneralPrefixEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const T v = sizeof(T) == 4 ? static_cast<T>(std::strtof(text.c_str(), &stop)) : static_cast<T>(std::strtod(text.c_str(), &stop));
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc()};
}

}  // namespace beamup_charconv
