#pragma once
// Utf8: decoding of UTF-8 text into code points, for text layout and the glyph atlas.
//
// Text reaches the game from outside (typed names, names fetched from the web service, stored
// settings), so malformed bytes are expected: each byte that does not start a well-formed sequence
// (stray continuation bytes, truncated sequences, overlong forms, surrogates, values past U+10FFFF)
// decodes as one U+FFFD and decoding carries on with the next byte. Nothing is thrown.
//
//   for (char32_t c : engine::Utf8::Decode(label)) ...

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;   ///< what every malformed byte decodes to

    /// The code point starting at `pos`; advances `pos` past it (by 1 for a malformed byte).
    /// Valid while pos < text.size().
    static char32_t Next(std::string_view text, std::size_t& pos);
    /// Every code point of `text`, malformed bytes as kReplacement.
    static std::u32string Decode(std::string_view text);
    /// `codePoint` as UTF-8 (kReplacement for surrogates and values past U+10FFFF).
    static std::string Encode(char32_t codePoint);
};

}  // namespace engine
