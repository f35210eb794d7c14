#pragma once
// IsUnprintable: the characters that change how a line reads without being seen — the C0 and C1
// controls, DEL, and the bidirectional marks, embeddings, overrides and isolates. The log escapes
// them; a name, typed or read from outside, drops them: some break a label's layout or a log line,
// and a right-to-left override makes a name, and what follows it in a ranking row, read backwards.
//
//   if (engine::IsUnprintable(c)) continue;

namespace engine {

constexpr bool IsUnprintable(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace engine
