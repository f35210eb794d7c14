/*
 * Turns a finished match into a checksummed base64url text and back, and answers questions about
 * an opened one, such as where the ghost is at a given second. Encode lays its fields out in a
 * fixed order with the Put helpers, appends the CRC and converts the bytes to text. Decode runs
 * the same path backwards: text to bytes, checksum, version, then a Reader that consumes the
 * fields in that same order. The layout is written down only in these two functions, so a field
 * added or moved in one must change in the other.
 */
#include "match/ChallengeCode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Unprintable.h"
#include "platform/text/Utf8.h"

namespace {

// A character's position here is its 6-bit value; FromBase64Url has the same mapping written out
// as ranges, so the two must agree.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kMaxScore = 1'000'000'000;
constexpr int kMaxDifficulty = 99;
constexpr std::int64_t kMaxCoordinate = 40'000;   // quarter metres: 10 km, far past any field

// Bitwise reflected CRC-32. The term 0u - (crc & 1u) is all ones when the low bit is set and zero
// otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// ---- writing ----

void PutVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Zigzag: the sign moves to the lowest bit so that small negative steps stay short too. 0, -1, 1,
// -2 become 0, 1, 2, 3.
void PutSigned(std::string& out, std::int64_t v) {
    PutVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void PutText(std::string& out, const std::string& text) {
    PutVarint(out, text.size());
    out += text;
}

// The nearest whole number of steps: 3.1 with a step of 0.25 gives 12, read back as 3.0. NaN and
// infinity become 0, and the clamp comes before the cast because converting an out-of-range double
// to an integer is undefined.
std::int64_t Quantise(float value, float step, std::int64_t limit) {
    if (!std::isfinite(value)) return 0;
    const double q = std::round(static_cast<double>(value) / step);
    return static_cast<std::int64_t>(std::clamp(q, static_cast<double>(-limit), static_cast<double>(limit)));
}

std::string Base64Url(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(n >> s) & 63]);
    }
    // One byte left over makes two characters and two bytes make three; no padding is written, so
    // the reader works the remainder out from the length.
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        if (rest == 2) out.push_back(kAlphabet[(n >> 6) & 63]);
    }
    return out;
}

// ---- reading ----

std::optional<std::string> FromBase64Url(std::string_view text) {
    // One character past a group of four carries only 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-') v = 62;
        else if (c == '_') v = 63;
        else return std::nullopt;
        // Old bits fall off the top of acc harmlessly: only the lowest `bits` of them, at most 12
        // here, are still to be used.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    // The bits past the last whole byte must be zero, so one code has exactly one text.
    if ((acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

// A cursor over the decoded bytes. Each read returns false at the end of the data or out of
// bounds, and its output is to be used only after true.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Varint(std::uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= bytes_.size()) return false;
            const auto b = static_cast<unsigned char>(bytes_[pos_++]);
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            // The tenth byte starts at bit 63, so just its lowest bit fits in 64; a larger one is
            // refused instead of losing bits.
            if ((b & 0x80) == 0) return shift < 63 || b <= 1;
        }
        return false;
    }
    bool Unsigned(std::uint64_t& v, std::uint64_t max) { return Varint(v) && v <= max; }
    bool Signed(std::int64_t& v, std::int64_t limit) {
        std::uint64_t u;
        if (!Varint(u)) return false;
        // Undoes the zigzag: 3 gives 1 ^ -1, which is -2.
        v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        return v >= -limit && v <= limit;
    }
    bool Text(std::string& text, std::size_t max) {
        std::uint64_t n;
        // Compared with the bytes remaining, not as pos_ + n against the size, so the sum cannot
        // wrap.
        if (!Unsigned(n, max) || n > bytes_.size() - pos_) return false;
        text.assign(bytes_.substr(pos_, n));
        pos_ += n;
        return true;
    }
    bool Byte(std::uint8_t& b) {
        if (pos_ >= bytes_.size()) return false;
        b = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

bool IsCleanSkin(const std::string& skin) {
    return !skin.empty() && std::all_of(skin.begin(), skin.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

std::string ChallengeCode::CleanName(std::string_view name) {
    std::string out;
    int letters = 0;
    std::size_t pos = 0;
    while (pos < name.size() && letters < kMaxNameLetters) {
        const std::size_t start = pos;
        const char32_t c = engine::Utf8::Next(name, pos);
        // A real U+FFFD in the name takes three bytes, so the length of one tells a malformed byte
        // from it.
        if (c == engine::Utf8::kReplacement && pos - start == 1) continue;   // a malformed byte
        if (engine::IsUnprintable(c)) continue;
        // Stops before a character that would not fit whole, so UTF-8 is not cut in the middle.
        // Sixteen characters of at most four bytes just fill the 64.
        if (out.size() + (pos - start) > kMaxNameBytes) break;
        out.append(name.substr(start, pos - start));
        ++letters;
    }
    return out;
}

std::string ChallengeCode::Encode() const {
    std::string bytes;
    bytes.push_back(static_cast<char>(kVersion));
    PutVarint(bytes, seed);
    PutVarint(bytes, static_cast<std::uint64_t>(std::clamp(difficulty, 0, kMaxDifficulty)));
    PutText(bytes, CleanName(name));
    // Decode refuses a skin that is not clean instead of repairing it, so a bad one is replaced
    // here.
    PutText(bytes, IsCleanSkin(skin) && skin.size() <= kMaxSkinBytes ? skin : std::string("char0"));
    PutVarint(bytes, static_cast<std::uint64_t>(std::clamp(score, 0, kMaxScore)));
    // Hundredths of a second must fit one byte and not be 0, hence 0.01 to 2.55; 0.25 is stored as
    // 25.
    const float step = std::isfinite(interval) ? std::clamp(interval, 0.01f, 2.55f) : kSampleInterval;
    bytes.push_back(static_cast<char>(std::lround(step * 100)));

    const std::size_t n = std::min(samples.size(), kMaxSamples);
    PutVarint(bytes, n);
    std::int64_t lastX = 0, lastZ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Differences are taken between rounded positions, not rounded themselves, so rounding
        // errors do not add up along the path.
        const std::int64_t x = Quantise(samples[i].x, 0.25f, kMaxCoordinate);
        const std::int64_t z = Quantise(samples[i].z, 0.25f, kMaxCoordinate);
        PutSigned(bytes, x - lastX);
        PutSigned(bytes, z - lastZ);
        lastX = x;
        lastZ = z;
    }
    // Scale and points change a few times a second at most: written as changes.
    auto putChanges = [&](auto valueOf, std::int64_t first) {
        std::vector<std::pair<std::size_t, std::int64_t>> changes;
        std::int64_t last = first;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t v = valueOf(samples[i]);
            if (v != last) changes.emplace_back(i, v - last);
            last = v;
        }
        PutVarint(bytes, changes.size());
        std::size_t lastIndex = 0;
        for (const auto& [index, delta] : changes) {
            PutVarint(bytes, index - lastIndex);
            PutSigned(bytes, delta);
            lastIndex = index;
        }
    };
    putChanges([](const Sample& s) { return Quantise(s.scale, 0.01f, 100'000); }, 100);
    putChanges([](const Sample& s) { return static_cast<std::int64_t>(std::clamp(s.points, 0, kMaxScore)); }, 0);

    const std::uint32_t crc = Crc32(bytes);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((crc >> (8 * k)) & 0xFF));
    return Base64Url(bytes);
}

std::optional<ChallengeCode> ChallengeCode::Decode(std::string_view text, std::string& why) {
    auto refuse = [&why](const char* reason) {
        why = reason;
        return std::nullopt;
    };
    if (text.empty()) return refuse("the code is empty");
    if (text.size() > kMaxText) return refuse("the code is too long");
    std::optional<std::string> bytes = FromBase64Url(text);
    if (!bytes) return refuse("the text is not a challenge code");
    // The least that can be examined: a version byte and the four checksum bytes.
    if (bytes->size() < 5) return refuse("the code is cut short");
    const std::string body = bytes->substr(0, bytes->size() - 4);
    std::uint32_t stored = 0;
    for (int k = 0; k < 4; ++k) stored |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[body.size() + k])) << (8 * k);
    if (Crc32(body) != stored) return refuse("the code is damaged (its checksum does not match)");

    Reader in(body);
    std::uint8_t version = 0;
    in.Byte(version);
    // Checked before the other fields, since another version may lay them out differently.
    if (version > kVersion) return refuse("the code comes from a newer version of the game");
    if (version < 1) return refuse("the code's version is unknown");

    ChallengeCode code;
    std::uint64_t difficulty, score, count;
    std::uint8_t step;
    // The && chain reads the fields in Encode's order and stops at the first failure.
    const bool head = in.Varint(code.seed) && in.Unsigned(difficulty, kMaxDifficulty) &&
                      in.Text(code.name, kMaxNameBytes) && in.Text(code.skin, kMaxSkinBytes) &&
                      in.Unsigned(score, kMaxScore) && in.Byte(step) && in.Unsigned(count, kMaxSamples);
    // A step of 0 would make At divide by zero.
    if (!head || step == 0) return refuse("the code is cut short or out of range");
    if (!IsCleanSkin(code.skin)) return refuse("the code names no character");
    code.difficulty = static_cast<int>(difficulty);
    code.score = static_cast<int>(score);
    code.interval = step / 100.0f;
    // The checksum shows that the bytes are intact, not that the name was cleaned, so it is
    // cleaned again.
    code.name = CleanName(code.name);

    code.samples.resize(count);
    std::int64_t x = 0, z = 0;
    for (Sample& s : code.samples) {
        std::int64_t dx, dz;
        // One step can at most cross from one edge to the other, twice the limit; the running sum
        // is checked below.
        if (!in.Signed(dx, 2 * kMaxCoordinate) || !in.Signed(dz, 2 * kMaxCoordinate)) return refuse("the code's path is cut short");
        x += dx;
        z += dz;
        if (std::abs(x) > kMaxCoordinate || std::abs(z) > kMaxCoordinate) return refuse("the code's path leaves the field");
        s.x = static_cast<float>(x) * 0.25f;
        s.z = static_cast<float>(z) * 0.25f;
    }
    // Rebuilds a value for each sample from its changes. For five samples, (2, +5), (2, +3) from 0
    // fills samples 0 and 1 with 0, 2 and 3 with 5, and 4 with 8.
    auto readChanges = [&](std::int64_t first, std::int64_t min, std::int64_t max, auto assign) {
        std::uint64_t changes;
        if (!in.Unsigned(changes, count)) return false;
        std::size_t index = 0;
        std::int64_t value = first;
        std::size_t filled = 0;
        for (std::uint64_t c = 0; c < changes; ++c) {
            std::uint64_t gap;
            std::int64_t delta;
            if (!in.Unsigned(gap, count) || !in.Signed(delta, max - min)) return false;
            // Two changes cannot share a sample, so just the first gap may be 0, and a change must
            // land on an existing sample.
            if ((c > 0 && gap == 0) || index + gap >= count) return false;
            index += gap;
            for (; filled < index; ++filled) assign(code.samples[filled], value);
            value += delta;
            if (value < min || value > max) return false;
        }
        for (; filled < count; ++filled) assign(code.samples[filled], value);
        return true;
    };
    // The starting values 100 (scale 1.00) and 0 must equal those Encode passes to putChanges.
    if (!readChanges(100, 1, 100'000, [](Sample& s, std::int64_t v) { s.scale = static_cast<float>(v) / 100.0f; }) ||
        !readChanges(0, 0, kMaxScore, [](Sample& s, std::int64_t v) { s.points = static_cast<int>(v); })) {
        return refuse("the code's scores are cut short or out of range");
    }
    if (!in.AtEnd()) return refuse("the code has bytes past its end");
    return code;
}

ChallengeCode::Pose ChallengeCode::At(float seconds) const {
    Pose pose;
    if (samples.empty()) return pose;
    // Time in samples: 0.6 s at an interval of 0.25 is 2.4, so i is 2 and f is 0.4.
    const float t = std::isfinite(seconds) ? std::max(seconds, 0.0f) / interval : 0.0f;
    const std::size_t last = samples.size() - 1;
    // Limited to the last index while still a float, because casting a huge time to an integer is
    // undefined.
    const std::size_t i = std::min(static_cast<std::size_t>(std::min(t, static_cast<float>(last))), last);
    const Sample& a = samples[i];
    pose = {a.x, a.z, a.scale, a.points, 1};
    if (i == last) return pose;
    const Sample& b = samples[i + 1];
    const float f = std::clamp(t - static_cast<float>(i), 0.0f, 1.0f);
    if (std::hypot(b.x - a.x, b.z - a.z) > kJumpMetres) {
        // A respawn: gone at the halfway moment, back at the new place by the next sample.
        pose.visibility = std::abs(1 - 2 * f);
        if (f >= 0.5f) pose = {b.x, b.z, b.scale, a.points, pose.visibility};
        return pose;
    }
    // Points are not blended: they hold the earlier sample's value until the next one is reached.
    pose.x = a.x + (b.x - a.x) * f;
    pose.z = a.z + (b.z - a.z) * f;
    pose.scale = a.scale + (b.scale - a.scale) * f;
    return pose;
}

std::string ChallengeCode::ResultWord(int myScore) const {
    return myScore > score ? "win" : myScore < score ? "lose" : "tie";
}

std::string ChallengeCode::ResultText(int myScore) const {
    // Widened first, as the difference of two ints can overflow an int.
    const long long margin = static_cast<long long>(myScore) - score;
    if (margin > 0) return "YOU WIN BY " + std::to_string(margin);
    if (margin < 0) return SenderName() + " WINS BY " + std::to_string(-margin);
    return "IT'S A TIE";
}

// `name` is a public field that may hold uncleaned text, so it is cleaned on each call.
std::string ChallengeCode::SenderName() const {
    const std::string clean = CleanName(name);
    return clean.empty() ? std::string("PLAYER") : clean;
}

std::string ChallengeCode::InvitationText() const {
    return SenderName() + " CHALLENGES YOU: BEAT " + std::to_string(score);
}

// Taken over the text itself, not the decoded bytes, so it works without Decode. Filling from the
// right keeps leading zeros.
std::string ChallengeCode::Fingerprint(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::uint32_t crc = Crc32(text);
    std::string out(8, '0');
    for (int k = 0; k < 8; ++k) out[7 - k] = kHex[(crc >> (4 * k)) & 0xF];
    return out;
}
