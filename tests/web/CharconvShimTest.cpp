// The web build's <charconv> (web/include/charconv, over charconv_floats.h) fills in floating-point to_chars and from_chars
// for Emscripten's libc++. Its helpers are plain C++, so they are checked here against what the
// desktop's library writes and reads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "web/include/charconv_floats.h"

namespace {

std::string Write(float v) {
    char buf[64];
    const auto r = beamup_charconv::ToChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

TEST(WebCharconv, WritesTheDesktopLibrarysShortestDigits) {
    // What libstdc++'s std::to_chars(float) writes for each (shortest round trip, fixed or
    // scientific, whichever is shorter, fixed on a tie; whole numbers exactly).
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {5, "5"},           {2.5f, "2.5"},        {0.1f, "0.1"},     {100, "100"},
        {1e10f, "1e+10"},   {123456789.f, "123456792"}, {1e-5f, "1e-05"}, {0.0001f, "1e-04"},
        {-3.25f, "-3.25"},  {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"}, {1234567.f, "1234567"},
        {12345678.f, "12345678"}, {0.3f, "0.3"}, {1e7f, "1e+07"}, {1.5e-3f, "0.0015"},
        {0, "0"},           {-0.0f, "-0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(c.value), c.text) << c.text;
}

TEST(WebCharconv, WritingNeverRunsPastTheBuffer) {
    char buf[4];
    const auto r = beamup_charconv::ToChars(buf, buf + sizeof buf, 3.4028235e38f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}

TEST(WebCharconv, ReadsAsStrictlyAsTheGeneralFormat) {
    const struct {
        const char* text;
        std::errc ec;
        size_t used;     // characters taken
        double value;    // when read
    } cases[] = {
        {"2.5", std::errc(), 3, 2.5},
        {"-0.125x", std::errc(), 6, -0.125},
        {"1e3", std::errc(), 3, 1000},
        {"1e", std::errc(), 1, 1},             // an exponent without digits is not part of it
        {"0x10", std::errc(), 1, 0},           // no hexadecimal in the general format
        {".5", std::errc(), 2, 0.5},
        {"1.", std::errc(), 2, 1},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {".", std::errc::invalid_argument, 0, 0},
        {"1e300", std::errc::result_out_of_range, 5, 0},   // beyond float
    };
    for (const auto& c : cases) {
        float value = -7;
        const std::string text = c.text;
        const auto r = beamup_charconv::FromChars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(r.ec, c.ec) << c.text;
        EXPECT_EQ(static_cast<size_t>(r.ptr - text.data()), c.used) << c.text;
        if (c.ec == std::errc()) {
            EXPECT_EQ(value, static_cast<float>(c.value)) << c.text;
        } else {
            EXPECT_EQ(value, -7) << c.text << ": a failed read leaves the value";
        }
    }
    float inf = 0;
    const std::string word = "inf";
    EXPECT_EQ(beamup_charconv::FromChars(word.data(), word.data() + 3, inf).ec, std::errc());
    EXPECT_TRUE(std::isinf(inf));
}

}  // namespace
