#pragma once
// ChallengeCode: one finished match as a short URL-safe text — the seed and difficulty that rebuild
// the same match, the sender's name, skin and final score, and the path of the sender's craft
// (position, scale and points four times a second) for a friend to race as a ghost.
//
//   ChallengeCode code{.seed = 7, .difficulty = 9, .name = "Zoë", .skin = "char3", .score = 812};
//   code.samples.push_back({x, z, scale, points});   // every `interval` seconds of match time
//   std::string text = code.Encode();                  // about 1.7 KB for a two-minute match
//   std::string why;
//   std::optional<ChallengeCode> opened = ChallengeCode::Decode(text, why);
//
// The text is outside input: Decode reads it within fixed bounds and refuses, with a reason, any
// text that is damaged (not base64url, a checksum that does not match, bytes left over), truncated,
// oversized or of a version newer than this game's. Nothing in a code is ever opened or run; names
// lose control and bidirectional characters as typed names do.
//
// Layout (before base64url without padding): a version byte; the seed, difficulty, name, skin,
// score, sample interval and sample count; the positions as deltas in quarter metres; the scale
// changes and the points changes as (samples since the last change, value) pairs; a CRC-32 of all
// that, four bytes little-endian.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ChallengeCode {
    static constexpr int kVersion = 1;                ///< written by Encode; Decode reads 1 to kVersion
    static constexpr std::size_t kMaxText = 4096;     ///< longest text Decode reads
    static constexpr std::size_t kMaxSamples = 2400;  ///< ten minutes at four samples a second
    static constexpr std::size_t kMaxNameBytes = 64;
    static constexpr std::size_t kMaxSkinBytes = 32;
    static constexpr int kMaxNameLetters = 16;        ///< as the name field allows
    static constexpr float kSampleInterval = 0.25f;   ///< seconds between two samples
    /// A step longer than this between two samples is a respawn, not a drive: the ghost fades
    /// across it instead of sliding over the field.
    static constexpr float kJumpMetres = 12.0f;

    struct Sample {
        float x = 0, z = 0;   ///< the craft's place on the ground, metres (stored to a quarter metre)
        float scale = 1;      ///< its uniform scale (stored to a hundredth)
        int points = 0;       ///< its points at that moment
    };
    /// Where the ghost is at some moment: between two samples it moves in a straight line, across
    /// a respawn jump it fades out and in again (visibility 1 is fully shown).
    struct Pose {
        float x = 0, z = 0, scale = 1;
        int points = 0;
        float visibility = 1;
    };

    std::uint64_t seed = 0;
    int difficulty = 0;
    std::string name;
    std::string skin;
    int score = 0;                  ///< the sender's final match score, the one to beat
    float interval = kSampleInterval;
    std::vector<Sample> samples;    ///< sample i is at i × interval seconds of match time

    /// The code as text of the base64url alphabet. Values out of range are clamped, the name
    /// cleaned and cut, and samples past kMaxSamples dropped, so the text always decodes.
    std::string Encode() const;
    /// The code in `text`, or nothing with `why` saying in a few words what is wrong with it.
    static std::optional<ChallengeCode> Decode(std::string_view text, std::string& why);

    /// The ghost at `seconds` of match time (the last sample's pose after the recording ends).
    Pose At(float seconds) const;
    /// The result line for a player who finished with `myScore` against this code's score:
    /// "YOU WIN BY N", "NAME WINS BY N" or "IT'S A TIE".
    std::string ResultText(int myScore) const;
    /// "win", "lose" or "tie", as the report says it.
    std::string ResultWord(int myScore) const;
    /// The invitation on the menu: "NAME CHALLENGES YOU: BEAT N".
    std::string InvitationText() const;
    /// The sender's name as shown: the cleaned name, or "PLAYER" for a code without one.
    std::string SenderName() const;

    /// Eight hexadecimal digits naming the code `text` (its CRC-32): what the game remembers of a
    /// challenge once played, so that opening the same link again does not offer it again.
    static std::string Fingerprint(std::string_view text);

    /// `name` without control characters, bidirectional controls and malformed bytes, at most
    /// kMaxNameLetters letters.
    static std::string CleanName(std::string_view name);
};
