// The choice of the promotion, reading the list answer, and the request forms.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/InstalledApps.h"
#include "platform/store/Settings.h"
#include "services/CrossPromotion.h"
#include "services/CrossPromotionHttpService.h"
#include "services/CrossPromotionList.h"
#include "services/JsonService.h"

namespace {

using List = std::vector<CrossPromotionViewModel>;

CrossPromotionViewModel Entry(const std::string& id, bool android = true, const std::string& buildId = "") {
    CrossPromotionViewModel v;
    v.id = id;
    v.android = android;
    v.buildId = buildId.empty() ? "com.quorvale." + id : buildId;
    return v;
}

std::string Pick(const std::string& answer, const List& list) {
    auto chosen = CrossPromotion::GetNextPromotion(answer, list);
    return chosen ? chosen->id : "(none)";
}

class CrossPromotionChoice : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::DeleteAll();
        engine::InstalledApps::SetInstalled({});
    }
    void TearDown() override { engine::InstalledApps::SetInstalled({}); }
};

TEST_F(CrossPromotionChoice, SameListCyclesAndAChangedListStartsOver) {
    const List abc = {Entry("a"), Entry("b"), Entry("c")};
    std::vector<std::string> picks;
    for (int i = 0; i < 4; ++i) picks.push_back(Pick("[abc]", abc));
    EXPECT_EQ(picks, (std::vector<std::string>{"a", "b", "c", "a"}));
    EXPECT_EQ(engine::Settings::Get(CrossPromotion::CROSS_PROMOTION_KEY_JSON_ARRAY), "[abc]");

    // A different answer text, even with the same entries, starts at its first eligible entry.
    const List xa = {Entry("x", false), Entry("a"), Entry("b")};
    EXPECT_EQ(Pick("[xab]", xa), "a");
    EXPECT_EQ(engine::Settings::Get(CrossPromotion::THUMBNAIL_INDEX_KEY), 1);
    EXPECT_EQ(Pick("[xab]", xa), "b");
    EXPECT_EQ(Pick("[xab]", xa), "a");   // wraps past the ineligible first entry
}

TEST_F(CrossPromotionChoice, IneligibleEntriesAreSkipped) {
    engine::InstalledApps::SetInstalled({"com.quorvale.installed"});
    struct Case {
        const char* what;
        List list;
        int storedIndex;        // -1: no earlier answer stored
        const char* expected;
    };
    const Case cases[] = {
        {"not for Android", {Entry("ios", false), Entry("b")}, -1, "b"},
        {"already installed", {Entry("i", true, "com.quorvale.installed"), Entry("b")}, -1, "b"},
        {"none eligible: the start entry", {Entry("p", false), Entry("q", true, "com.quorvale.installed")}, -1, "p"},
        {"none eligible, moved on: the start entry", {Entry("p", false), Entry("q", false), Entry("r", false)}, 0, "q"},
        {"a stored index past the end", {Entry("a"), Entry("b")}, 7, "a"},
        {"a negative stored index", {Entry("a"), Entry("b")}, -5, "a"},
        {"the largest stored index", {Entry("a"), Entry("b")}, INT_MAX, "a"},
        {"one entry", {Entry("only")}, 0, "only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Settings::DeleteAll();
        if (c.storedIndex != -1) {
            engine::Settings::Set(CrossPromotion::CROSS_PROMOTION_KEY_JSON_ARRAY, "[list]");
            engine::Settings::Set(CrossPromotion::THUMBNAIL_INDEX_KEY, c.storedIndex);
        }
        EXPECT_EQ(Pick("[list]", c.list), c.expected);
    }
}

TEST_F(CrossPromotionChoice, AnEmptyListChoosesNothingAndKeepsTheStoredOne) {
    engine::Settings::Set(CrossPromotion::CROSS_PROMOTION_KEY_JSON_ARRAY, "[earlier]");
    engine::Settings::Set(CrossPromotion::THUMBNAIL_INDEX_KEY, 2);
    EXPECT_EQ(Pick("[]", {}), "(none)");
    EXPECT_EQ(engine::Settings::Get(CrossPromotion::CROSS_PROMOTION_KEY_JSON_ARRAY), "[earlier]");
    EXPECT_EQ(engine::Settings::Get(CrossPromotion::THUMBNAIL_INDEX_KEY), 2);
}

TEST(CrossPromotionJson, ListAnswersReadOrFailWhole) {
    struct Case {
        const char* what;
        std::string json;
        bool reads;
        size_t count;
    };
    const Case cases[] = {
        {"an empty list", "[]", true, 0},
        {"absent members keep defaults", R"([{"id":"a"}, {}])", true, 2},
        {"null members keep defaults", R"([{"id":null,"android":null}])", true, 1},
        {"unknown members are ignored", R"([{"id":"a","extra":{"deep":[1,2]}}])", true, 1},
        {"not JSON", "<html>Service unavailable</html>", false, 0},
        {"an object, not a list", R"({"id":"a"})", false, 0},
        {"a text", R"("[]")", false, 0},
        {"an element not an object", R"([{"id":"a"}, 5])", false, 0},
        {"a member of the wrong type", R"([{"id":7}])", false, 0},
        {"a flag written as a text", R"([{"android":"yes"}])", false, 0},
        {"trailing text after the list", "[] {", false, 0},
        {"a second wrapper member smuggled in", R"([], "array": 5)", false, 0},
        {"an unfinished list", R"([{"id":"a")", false, 0},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), false, 0},
        {"empty text", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CrossPromotionViewModel> list{CrossPromotionViewModel{}};
        std::string error;
        EXPECT_EQ(JsonService::GetJsonArray(c.json, list, error), c.reads) << error;
        EXPECT_EQ(list.size(), c.count);
        EXPECT_EQ(error.empty(), c.reads);
    }
    std::vector<CrossPromotionViewModel> list;
    std::string error;
    ASSERT_TRUE(JsonService::GetJsonArray(
        R"([{"index":3,"id":"p1","name":"Sky","buildId":"com.q.sky","urlScheme":"q.a02","iosUrl":"i","androidUrl":"https://s/p1","ios":true,"android":true,"videoUrl":"https://v/1.mp4"}])",
        list, error));
    const CrossPromotionViewModel& v = list.at(0);
    EXPECT_EQ(v.index, 3);
    EXPECT_EQ(v.id, "p1");
    EXPECT_EQ(v.name, "Sky");
    EXPECT_EQ(v.buildId, "com.q.sky");
    EXPECT_EQ(v.androidUrl, "https://s/p1");
    EXPECT_TRUE(v.ios && v.android);
    EXPECT_EQ(v.videoUrl, "https://v/1.mp4");
}

TEST(CrossPromotionList, ABadPromotionIsSkippedAndTheOthersKept) {
    const std::string video = R"("videoUrl":"https://v.example/1.mp4")";
    const std::string before = R"([{"id":"first",)" + video + "},";
    const std::string after = R"(,{"id":"last",)" + video + "}]";
    struct Case {
        const char* what;
        std::string entry;
    };
    const Case cases[] = {
        {"a numeric id", R"({"id":7,)" + video + "}"},
        {"a number for a flag", R"({"id":"x","android":1,)" + video + "}"},
        {"a text for a flag", R"({"id":"x","android":"yes",)" + video + "}"},
        {"a list for a name", R"({"id":"x","name":["a"],)" + video + "}"},
        {"a name that is not UTF-8", "{\"id\":\"x\",\"name\":\"Sky \xC3\x28\"," + video + "}"},
        {"a cut-off UTF-8 sequence", "{\"id\":\"x\",\"name\":\"Sky \xE2\x82\"," + video + "}"},
        {"an encoded surrogate", "{\"id\":\"x\",\"name\":\"\xED\xA0\x80\"," + video + "}"},
        {"a member name that is not UTF-8", "{\"id\":\"x\",\"\xFF\":1," + video + "}"},
        {"a store link that is a path", R"({"id":"x","androidUrl":"https:/etc/passwd",)" + video + "}"},
        {"a store link that logs in", R"({"id":"x","androidUrl":"https://user:pass@store.example/a",)" + video + "}"},
        {"a market link to no package", R"({"id":"x","androidUrl":"market://details?id=",)" + video + "}"},
        {"a video address that is a local path", R"({"id":"x","videoUrl":"/etc/passwd"})"},
        {"a video address of another scheme", R"({"id":"x","videoUrl":"file:///etc/passwd"})"},
        {"no video address", R"({"id":"x"})"},
        {"not an object", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CrossPromotionViewModel> list;
        std::vector<std::string> skipped;
        std::string error;
        ASSERT_TRUE(CrossPromotionList::Read(before + c.entry + after, list, skipped, error)) << error;
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].id, "first");
        EXPECT_EQ(list[1].id, "last");
        ASSERT_EQ(skipped.size(), 1u);
        EXPECT_NE(skipped[0].find("promotion 2 of 3 skipped: "), std::string::npos) << skipped[0];
    }
    // Text that is UTF-8, escapes included, is kept as it is.
    std::vector<CrossPromotionViewModel> list;
    std::vector<std::string> skipped;
    std::string error;
    ASSERT_TRUE(CrossPromotionList::Read("[{\"name\":\"Caf\xC3\xA9 \\u00e9 \xF0\x9F\x9A\x80\"," + video + "}]", list, skipped, error));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Caf\xC3\xA9 \xC3\xA9 \xF0\x9F\x9A\x80");
    EXPECT_TRUE(skipped.empty());
}

TEST(CrossPromotionList, AnAnswerThatIsNotAListFailsWhole) {
    const auto nested = [](size_t levels, const std::string& open, const std::string& close) {
        std::string s;
        for (size_t i = 0; i < levels; ++i) s += open;
        for (size_t i = 0; i < levels; ++i) s += close;
        return s;
    };
    const std::string deep = "[" + nested(30000, "[", "]") + "]";
    for (const std::string& answer : {std::string("<html>Service unavailable</html>"), std::string(R"({"id":"a"})"),
                                     std::string(R"("[]")"), std::string("[] {"), std::string(),
                                     std::string("[{\"id\":\"a\"} \xFF]"), deep,
                                     "[" + nested(20000, "{\"a\":", "}") + "]",
                                     "[" + nested(JsonService::kMaxDepth, "[", "]") + "]"}) {
        SCOPED_TRACE(answer.substr(0, 80));
        std::vector<CrossPromotionViewModel> list{CrossPromotionViewModel{}};
        std::vector<std::string> skipped;
        std::string error;
        EXPECT_FALSE(CrossPromotionList::Read(answer, list, skipped, error));
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(skipped.empty());
    }
    std::vector<CrossPromotionViewModel> list;
    std::vector<std::string> skipped;
    std::string error;
    EXPECT_FALSE(CrossPromotionList::Read(deep, list, skipped, error));
    EXPECT_EQ(error, "the answer is nested deeper than 64 lists and objects");
    // Brackets inside texts are no nesting, and a member nested to the limit is read as any unknown one.
    const std::string video = R"("videoUrl":"https://v.example/1.mp4")";
    ASSERT_TRUE(CrossPromotionList::Read(R"([{"name":")" + std::string(200, '[') + R"(\"\\",)" + video +
                                             R"(,"extra":)" + nested(JsonService::kMaxDepth - 2, "[", "]") + "}]",
                                         list, skipped, error))
        << error;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, std::string(200, '[') + "\"\\");
}

TEST(CrossPromotionList, AFloodOfBadPromotionsIsSaidInAFewLines) {
    const std::string video = R"("videoUrl":"https://v.example/1.mp4")";
    std::string answer = "[";
    for (int i = 0; i < 60000; ++i) answer += "{},";
    answer += "{\"id\":\"last\"," + video + "}]";
    std::vector<CrossPromotionViewModel> list;
    std::vector<std::string> skipped;
    std::string error;
    ASSERT_TRUE(CrossPromotionList::Read(answer, list, skipped, error)) << error;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, "last");
    ASSERT_EQ(skipped.size(), CrossPromotionList::kMaxSkippedLines + 1);
    EXPECT_EQ(skipped.front(), "promotion 1 of 60001 skipped: its video address is not an http or https address");
    EXPECT_EQ(skipped.back(), std::to_string(60000 - CrossPromotionList::kMaxSkippedLines) + " more promotions skipped");
}

TEST(CrossPromotionList, StoreLinksAreWebAddressesWithAHostOrMarketLinksToAPackage) {
    for (const char* url : {"https://play.google.com/store/apps/details?id=com.quorvale.skyhopper", "http://store.example",
                            "HTTPS://Store.Example:8443/a?b=c#d", "https://127.0.0.1:9/x", "https://[::1]:8080/x", "https://a-b.c-d.example/",
                            "market://details?id=com.quorvale.sky_hopper2"}) {
        EXPECT_TRUE(CrossPromotionList::IsStoreLink(url)) << url;
    }
    for (const char* url : {"", "https:/etc/passwd", "https:///etc/passwd", "https://user:pass@store.example/a",
                            "https://store.example@evil.example/", "https://:443/", "https://store.example:0/",
                            "https://store.example:99999/", "https://store..example/", "https://store.example\\@evil/",
                            "https://-a.b/", "https://a-.b/", "https://a.-b/", "https://a.b-/", "https://-/",
                            "https://store.example/a b", "https://st\xC3\xB6re.example/", "javascript:alert(1)",
                            "file:///etc/passwd", "intent://details#Intent;end", "ftp://store.example/",
                            "market://details?id=", "market://details?id=com", "market://details?id=1com.quorvale",
                            "market://details?id=com..quorvale", "market://details?id=com.quorvale.", "market://details?id=com.quor-vale",
                            "market://details?id=com.quorvale&url=https://evil", "market://search?q=com.quorvale",
                            "market://details?id=com._quorvale"}) {
        EXPECT_FALSE(CrossPromotionList::IsStoreLink(url)) << url;
    }
}

TEST(CrossPromotionRequests, AddressesAndReportBody) {
    CrossPromotionHttpService service;
    service.baseAddress = "https://promo.example";
    EXPECT_EQ(service.ListAddress("5b0c3f7e-2a41-4d6e-9c58-1f0a7e3b9d24", "cVJvbW9BY2Nlc3NLZXkyMDI2"),
              "https://promo.example/v1/Crosspromotion/app/5b0c3f7e-2a41-4d6e-9c58-1f0a7e3b9d24?accessKey=cVJvbW9BY2Nlc3NLZXkyMDI2");
    // A Base64 key's '+' would arrive as a space, its '/' and '=' change the query's meaning.
    EXPECT_EQ(service.ImpressionAddress("k+/="), "https://promo.example/v1/Crosspromotion/impression?accessKey=k%2B%2F%3D");
    EXPECT_EQ(service.ClickAddress("k"), "https://promo.example/v1/Crosspromotion/click?accessKey=k");
    EXPECT_EQ(service.ListAddress("a-b", "ab+/ABCDEFGHIJKLMNOPQR=="),
              "https://promo.example/v1/Crosspromotion/app/a-b?accessKey=ab%2B%2FABCDEFGHIJKLMNOPQR%3D%3D");
    EXPECT_EQ(CrossPromotionHttpService::Escape("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(CrossPromotionHttpService::Escape(std::string("& #%?\x00\xff", 7)), "%26%20%23%25%3F%00%FF");

    const std::string body = CrossPromotionHttpService::ReportBody("app-1", "promo-\"2\"");
    EXPECT_EQ(body,
              "{\n"
              "    \"sourceAppId\": \"app-1\",\n"
              "    \"crossPromotionId\": \"promo-\\\"2\\\"\",\n"
              "    \"device\": \"android\"\n"
              "}");
    // Bytes that are not UTF-8 are replaced, not thrown on.
    EXPECT_NE(CrossPromotionHttpService::ReportBody("a", std::string("\xff\xfe", 2)).find("device"), std::string::npos);
}

TEST(CrossPromotionRequests, AntiCacheSuffixIsTwoNumbersBelowFifty) {
    for (int i = 0; i < 50; ++i) {
        const std::string url = CrossPromotion::URLAntiCacheRandomizer("https://v/1.mp4");
        ASSERT_EQ(url.rfind("https://v/1.mp4?p=", 0), 0u);
        const std::string digits = url.substr(18);
        ASSERT_GE(digits.size(), 2u);
        ASSERT_LE(digits.size(), 4u);
        EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    }
    EXPECT_EQ(CrossPromotion::appSchemes().size(), 65u);
    EXPECT_EQ(CrossPromotion::appSchemes().front(), "quorvale.a01");
    EXPECT_EQ(CrossPromotion::appSchemes().back(), "quorvale.a65");
}

TEST(CrossPromotionSettings, KeyAndIdentifierMustHaveTheirForm) {
    // Both go into request addresses unescaped: anything that could add a path step, a parameter
    // or a fragment is refused.
    for (const char* key : {"cVJvbW9BY2Nlc3NLZXkyMDI2", "abcdefghijklmnopqrstuv==", "ab+/ABCDEFGHIJKLMNOPQRST"}) {
        EXPECT_TRUE(config::IsAccessKeyForm(key)) << key;
    }
    for (const char* key : {"", "short", "cVJvbW9BY2Nlc3NLZXkyMDI", "cVJvbW9BY2Nlc3NLZXkyMDI2x", "abc=defghijklmnopqrstuvw",
                            "abcdefghijklmnopqrstu===", "abcdefghijklmnopqrstu&x=", "abcdefghijklmnopqrst#/..",
                            "abcdefghijk mnopqrstuvwx"}) {
        EXPECT_FALSE(config::IsAccessKeyForm(key)) << key;
    }
    EXPECT_TRUE(config::IsAppIdForm(config::kCrossPromotionAppId));
    EXPECT_TRUE(config::IsAccessKeyForm(config::CrossPromotionAccessKey()));
    for (const char* id : {"", "5b0c3f7e-2a41-4d6e-9c58-1f0a7e3b9d2", "5b0c3f7e-2a41-4d6e-9c58-1f0a7e3b9d24/",
                           "../../../../admin/x?y=zzzzzzzzzzzzzzzz", "5b0c3f7e_2a41-4d6e-9c58-1f0a7e3b9d24",
                           "5b0c3f7e-2a41-4d6e-9c58-1f0a7e3b9dzz"}) {
        EXPECT_FALSE(config::IsAppIdForm(id)) << id;
    }
}

TEST(CrossPromotionSettings, TheEnvironmentsKeyIsUsedOnlyInItsForm) {
    const std::string builtIn = config::CrossPromotionAccessKey();
    ::setenv(config::kCrossPromotionAccessKeyVariable, "ZGVwbG95bWVudEtleTEyMzQ=", 1);
    EXPECT_EQ(config::CrossPromotionAccessKey(), "ZGVwbG95bWVudEtleTEyMzQ=");
    ::setenv(config::kCrossPromotionAccessKeyVariable, "x&admin=1#secret-value-xyz", 1);
    EXPECT_EQ(config::CrossPromotionAccessKey(), builtIn);
    ::unsetenv(config::kCrossPromotionAccessKeyVariable);

    config::SetCrossPromotionBaseUrl("http://127.0.0.1:9999//");
    EXPECT_EQ(config::CrossPromotionBaseUrl(), "http://127.0.0.1:9999");
    config::SetCrossPromotionBaseUrl("");
    EXPECT_EQ(config::CrossPromotionBaseUrl(), config::kCrossPromotionBaseUrl);
}

}  // namespace

namespace {
/// A phone whose package manager throws, as a locked-down device may.
class ThrowingBridge final : public engine::AndroidBridge {
public:
    bool CallStaticBool(const std::string&, const std::string&, const std::vector<Arg>&) override { return false; }
    void CallStatic(const std::string&, const std::string&, const std::vector<Arg>&) override {}
    JavaObject CallObject(JavaObject, const std::string&, const std::vector<Arg>&, std::string& exception) override {
        exception = "SecurityException: no package visibility";
        return {};
    }
};
}  // namespace

TEST_F(CrossPromotionChoice, TheInstalledAppCheckAsksThePhoneThroughTheBridge) {
    engine::Log::ClearLines();
    engine::InstalledApps::SetInstalled({"com.quorvale.installed"});
    EXPECT_TRUE(CrossPromotion::IsAlreadyInstalled("com.quorvale.installed", ""));
    EXPECT_TRUE(engine::Log::Contains(" ********LaunchOtherApp "));
    // A check that throws counts as not installed, and the log says why.
    engine::AndroidBridge::Install(std::make_shared<ThrowingBridge>());
    EXPECT_FALSE(CrossPromotion::IsAlreadyInstalled("com.quorvale.installed", ""));
    EXPECT_TRUE(engine::Log::Contains("exceptionSecurityException: no package visibility"));
    engine::AndroidBridge::Install(nullptr);
}
