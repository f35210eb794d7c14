/*
 * Converts between UTF-8 bytes and code points. Decode calls Next until the position reaches the
 * end of the text, and Next moves at least one byte forward on every path, so that loop ends on
 * any input. Next and Encode refuse the same surrogates and too-large values, with kReplacement in
 * their place.
 */
#include "platform/text/Utf8.h"

namespace engine {

char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length;
    char32_t cp;
    char32_t minimum;   // smaller values in this length are overlong forms
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;   // a continuation byte or 0xF8..0xFF where a sequence should start
        return kReplacement;
    }
    // Tested before any continuation byte is read, which keeps byte() inside the text. E2 82 at
    // the very end gives two replacements, one per byte.
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;   // resynchronise on the byte after the bad lead, which may start a sequence
            return kReplacement;
        }
        // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // C0 80 has well-formed bit patterns but yields 0, below its minimum of 0x80, so it is refused
    // here.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the output never outgrows this.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(Next(text, pos));
    return out;
}

std::string Utf8::Encode(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace engine
