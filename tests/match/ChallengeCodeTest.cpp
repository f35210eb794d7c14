// A finished match as a challenge code: what survives the round trip, which texts are refused,
// where the ghost is between samples and across a respawn, and the result line.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "match/ChallengeCode.h"

namespace {

ChallengeCode Code(std::uint64_t seed, const char* name, const char* skin, int score) {
    ChallengeCode code;
    code.seed = seed;
    code.name = name;
    code.skin = skin;
    code.score = score;
    return code;
}

// A two-minute match as the recorder samples it: a winding drive with a swallow most seconds,
// two growth steps and a respawn jump halfway.
ChallengeCode TwoMinuteMatch() {
    ChallengeCode code = Code(1234567890123ull, "Zoë 北京", "char7", 1480);
    code.difficulty = 9;
    float x = 3, z = -4;
    int points = 0;
    for (int i = 0; i < 480; ++i) {
        x += 1.7f * std::cos(i * 0.05f);
        z += 1.7f * std::sin(i * 0.031f);
        if (i == 240) x += 60;   // swallowed, back at the start
        if (i % 3 == 0) points += 3 + i % 7;
        code.samples.push_back({x, z, i < 100 ? 1.0f : i < 300 ? 1.1f : 1.2f, points});
    }
    return code;
}

// The same code as a game of another version would write it: its version byte changed and its
// checksum made to match, so only the version can refuse it.
std::string WithVersion(const std::string& text, int version) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string bytes;
    unsigned acc = 0;
    int bits = 0;
    for (char c : text) {
        acc = (acc << 6) | static_cast<unsigned>(alphabet.find(c));
        if ((bits += 6) >= 8) bytes.push_back(static_cast<char>((acc >> (bits -= 8)) & 0xFF));
    }
    bytes.resize(bytes.size() - 4);
    bytes[0] = static_cast<char>(version);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((crc >> (8 * k)) & 0xFF));
    std::string out;
    acc = 0;
    bits = 0;
    for (unsigned char b : bytes) {
        acc = (acc << 8) | b;
        for (bits += 8; bits >= 6;) out.push_back(alphabet[(acc >> (bits -= 6)) & 63]);
    }
    if (bits > 0) out.push_back(alphabet[(acc << (6 - bits)) & 63]);
    return out;
}

TEST(ChallengeCode, AWholeMatchSurvivesTheRoundTripInAboutTwoKilobytes) {
    const ChallengeCode sent = TwoMinuteMatch();
    const std::string text = sent.Encode();
    EXPECT_LE(text.size(), 2048u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);

    std::string why;
    const std::optional<ChallengeCode> got = ChallengeCode::Decode(text, why);
    ASSERT_TRUE(got) << why;
    EXPECT_EQ(got->seed, sent.seed);
    EXPECT_EQ(got->difficulty, 9);
    EXPECT_EQ(got->name, "Zoë 北京");
    EXPECT_EQ(got->skin, "char7");
    EXPECT_EQ(got->score, 1480);
    EXPECT_FLOAT_EQ(got->interval, 0.25f);
    ASSERT_EQ(got->samples.size(), sent.samples.size());
    for (std::size_t i = 0; i < sent.samples.size(); ++i) {
        // Positions to a quarter metre, without drift from the deltas.
        ASSERT_NEAR(got->samples[i].x, sent.samples[i].x, 0.125f) << i;
        ASSERT_NEAR(got->samples[i].z, sent.samples[i].z, 0.125f) << i;
        ASSERT_NEAR(got->samples[i].scale, sent.samples[i].scale, 0.005f) << i;
        ASSERT_EQ(got->samples[i].points, sent.samples[i].points) << i;
    }
    EXPECT_EQ(got->Encode(), text);   // one code, one text
}

TEST(ChallengeCode, NamesLoseControlAndBidirectionalCharactersAndAreCut) {
    EXPECT_EQ(ChallengeCode::CleanName("A\u202Eb\x1b[31mc\u2066d\ne\x80"), "Ab[31mcde");
    EXPECT_EQ(ChallengeCode::CleanName("一二三四五六七八九十一二三四五六七八"), "一二三四五六七八九十一二三四五六");

    const ChallengeCode hostile = Code(1, "\u202Eevil", "../../etc", -5);
    std::string why;
    const auto got = ChallengeCode::Decode(hostile.Encode(), why);
    ASSERT_TRUE(got) << why;
    EXPECT_EQ(got->name, "evil");
    EXPECT_EQ(got->skin, "char0");   // a skin that is not a plain character name is never written
    EXPECT_EQ(got->score, 0);
}

TEST(ChallengeCode, DamagedTruncatedAlteredOversizedAndNewerCodesAreRefused) {
    const std::string good = TwoMinuteMatch().Encode();
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    {
        std::string why;
        ASSERT_TRUE(ChallengeCode::Decode(WithVersion(good, ChallengeCode::kVersion), why)) << why;
    }
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not base64url", good.substr(0, 40) + "+/" + good.substr(42)},
        {"a space inside", good.substr(0, 10) + " " + good.substr(10)},
        {"truncated", good.substr(0, good.size() - 7)},
        {"cut to one letter past a group", good.substr(0, 4 * (good.size() / 4) - 3)},
        {"one letter altered", flipped},
        {"oversized", std::string(ChallengeCode::kMaxText + 4, 'A')},
        {"bytes appended", good + "AAAA"},
        {"a tiny code", "AAAAAAA"},
        {"a newer version", WithVersion(good, ChallengeCode::kVersion + 1)},
        {"version 0", WithVersion(good, 0)},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ChallengeCode::Decode(c.text, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(ChallengeCode, TheGhostFollowsItsSamplesAndFadesAcrossARespawn) {
    ChallengeCode code = Code(1, "Zoë", "char0", 30);
    code.samples = {{0, 0, 1, 0}, {2, 0, 1, 10}, {2, 1, 1.1f, 20}, {40, 1, 1.1f, 20}, {41, 1, 1.1f, 30}};

    const struct {
        float t, x, z, scale;
        int points;
        float visibility;
    } poses[] = {
        {0.0f, 0, 0, 1, 0, 1},          // at a sample
        {0.125f, 1, 0, 1, 0, 1},        // halfway to the next, points of the last sample passed
        {0.25f, 2, 0, 1, 10, 1},
        {0.375f, 2, 0.5f, 1.05f, 10, 1},
        {0.5625f, 2, 1, 1.1f, 20, 0.5f},   // a quarter into the jump: fading out in place
        {0.6875f, 40, 1, 1.1f, 20, 0.5f},  // three quarters in: fading in at the new place
        {1.0f, 41, 1, 1.1f, 30, 1},        // the last sample
        {50.0f, 41, 1, 1.1f, 30, 1},       // and after the recording ends
        {-3.0f, 0, 0, 1, 0, 1},
    };
    for (const auto& p : poses) {
        const ChallengeCode::Pose pose = code.At(p.t);
        EXPECT_NEAR(pose.x, p.x, 1e-4f) << p.t;
        EXPECT_NEAR(pose.z, p.z, 1e-4f) << p.t;
        EXPECT_NEAR(pose.scale, p.scale, 1e-4f) << p.t;
        EXPECT_EQ(pose.points, p.points) << p.t;
        EXPECT_NEAR(pose.visibility, p.visibility, 1e-4f) << p.t;
    }
}

TEST(ChallengeCode, TheResultSaysWhoWonAndByHowMuch) {
    const ChallengeCode code = Code(1, "Zoë", "char0", 500);
    EXPECT_EQ(code.ResultText(620), "YOU WIN BY 120");
    EXPECT_EQ(code.ResultText(499), "Zoë WINS BY 1");
    EXPECT_EQ(code.ResultText(500), "IT'S A TIE");
    EXPECT_EQ(code.ResultWord(620), "win");
    EXPECT_EQ(code.ResultWord(10), "lose");
    EXPECT_EQ(code.ResultWord(500), "tie");
}

}  // namespace
