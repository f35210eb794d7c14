// WebRequest against the loopback promotion service: what each kind of answer ends as.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/net/NetContext.h"
#include "platform/net/WebRequest.h"
#include "tools/PromoServer.h"

using engine::WebRequest;

namespace {

// Advances and polls as the frame loop would, until the request ends or `limitSeconds` of real
// time pass.
bool PollUntilDone(WebRequest& request, double limitSeconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    for (;;) {
        // Poll only reads the state. With no Engine running frames, this call is what moves the
        // transfers; without it the loop would run to its limit.
        WebRequest::AdvanceAll();
        if (request.Poll()) break;
        // Tested after Poll, so a request that ends right at the limit still counts as done.
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class WebRequestTest : public ::testing::Test {
protected:
    // Started here and not in a constructor because gtest's ASSERT macros return from the
    // function, which a constructor does not allow.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(0, error)) << error;
    }
    std::string ListUrl() const { return server.BaseUrl() + "/v1/Crosspromotion/app/some-app?accessKey=k"; }
    PromoServer server;
};

TEST_F(WebRequestTest, EachKindOfAnswerEndsAsItShould) {
    struct Case {
        const char* what;
        PromoServer::ListMode mode;
        WebRequest::Result result;
        const char* errorHas;   // "" : no error
    };
    // "edirect" leaves out the first letter, so the message may start it with a capital or not.
    const Case cases[] = {
        {"a list", PromoServer::ListMode::Ok, WebRequest::Result::Success, ""},
        {"an error status", PromoServer::ListMode::Status500, WebRequest::Result::ProtocolError, "HTTP 500"},
        {"a body past the cap", PromoServer::ListMode::Huge, WebRequest::Result::ConnectionError, "larger than"},
        {"a connection dropped mid-answer", PromoServer::ListMode::Dropped, WebRequest::Result::ConnectionError, ""},
        {"a redirect loop", PromoServer::ListMode::RedirectLoop, WebRequest::Result::ConnectionError, "edirect"},
        {"a silent server", PromoServer::ListMode::Silent, WebRequest::Result::ConnectionError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetListMode(c.mode);
        auto request = WebRequest::Get(ListUrl());
        // Far below the 10 s PollUntilDone allows, so a silent server ends by the request's own
        // time limit and not by the helper's.
        request->timeoutSeconds = 0.5f;
        request->Send();
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_EQ(request->result(), c.result) << request->error();
        // An empty errorHas is found at position 0 of any text, so those rows leave the wording
        // open; the branches below decide by the result whether an error must be there.
        EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << request->error();
        if (c.result == WebRequest::Result::Success) {
            EXPECT_TRUE(request->error().empty());
            EXPECT_EQ(request->responseCode(), 200);
            EXPECT_EQ(request->text().front(), '[');
        } else {
            EXPECT_FALSE(request->error().empty());
        }
        // Holds for failures as well: in the Huge case, what was kept of the body must not pass
        // the cap either.
        EXPECT_LE(request->text().size(), request->maxBytes);
    }
    // Every request has ended by now, so one still counted as running was not taken off the list.
    EXPECT_EQ(WebRequest::runningCount(), 0u);
}

TEST_F(WebRequestTest, PostSendsItsBodyAndHeaders) {
    auto request = WebRequest::Post(server.BaseUrl() + "/v1/Crosspromotion/click?accessKey=k", "{\n    \"crossPromotionId\": \"p\"\n}");
    EXPECT_TRUE(request->SetRequestHeader("Content-Type", "application/json"));
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    const PromoServer::Stats s = server.stats();
    EXPECT_EQ(s.clicks, 1);
    // The id appears here only if the server received the body whole enough to read it, line
    // breaks included.
    EXPECT_EQ(s.clickIds, std::vector<std::string>{"p"});
    EXPECT_EQ(s.lastReportContentType, "application/json");   // the form type curl would send is replaced
}

TEST_F(WebRequestTest, TheEngineAdvancesEveryRequestTogetherOnceAFrame) {
    engine::Engine e;
    auto list = WebRequest::Get(ListUrl());
    auto click = WebRequest::Post(server.BaseUrl() + "/v1/Crosspromotion/click?accessKey=k", "{}");
    list->Send();
    click->Send();
    // Taken after the Engine is made, and the same reference is read throughout, so the counts
    // below belong to one context.
    const engine::NetContext& net = engine::NetContext::Current();
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(list->Poll() || click->Poll());   // polls only read
    EXPECT_EQ(net.transferSteps, 0);
    long long frames = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Stops after the frame in which the second request ends, so each counted frame began with at
    // least one running and must add exactly one step. If both end within 12 frames the count is
    // 12; a step per request could bring it to 24.
    while (!(list->isDone() && click->isDone()) && std::chrono::steady_clock::now() < until) {
        e.Frame(1.0f / 60);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(list->result(), WebRequest::Result::Success) << list->error();
    EXPECT_EQ(click->result(), WebRequest::Result::Success) << click->error();
    EXPECT_EQ(net.transferSteps, frames);   // one step a frame for both, not one per request or poll
    e.Run(3, 1.0f / 60);
    EXPECT_EQ(net.transferSteps, frames);   // nothing running: libcurl is not asked
}

TEST(WebRequestInput, ARequestOutlivingItsEngineEndsAsAConnectionError) {
    PromoServer server;
    std::string error;
    ASSERT_TRUE(server.Start(0, error)) << error;
    server.SetListMode(PromoServer::ListMode::Silent);
    // Declared outside the block, so the request is still held when the Engine is destroyed at its
    // end.
    std::shared_ptr<WebRequest> request;
    {
        engine::Engine e;
        request = WebRequest::Get(server.BaseUrl() + "/v1/Crosspromotion/app/a?accessKey=k");
        request->Send();
        // Two frames get the transfer going; the silent server keeps it from ending, so the
        // request is still open when the Engine goes.
        e.Run(2, 1.0f / 60);
        EXPECT_FALSE(request->isDone());
    }
    // Nothing polls or advances after the Engine is gone, so the result must have been set by its
    // teardown.
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(WebRequest::runningCount(), 0u);
}

TEST(WebRequestInput, AddressesAndHeadersFromOutsideAreChecked) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://127.0.0.1/a b", "", "javascript:alert(1)",
                            "http://127.0.0.1/\r\nX: y"}) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        request->Send();
        // Done on the first Poll with no AdvanceAll before it: the address is refused without
        // waiting for a transfer.
        EXPECT_TRUE(request->Poll());
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    }
    // Never sent, so nothing has to listen on this port; only the header checks matter.
    auto request = WebRequest::Get("http://127.0.0.1:1/");
    // A line break in a value or a name would let the text after it pass as a header of its own,
    // so both are refused, as is an empty name.
    EXPECT_FALSE(request->SetRequestHeader("X-A", "b\r\nInjected: yes"));
    EXPECT_FALSE(request->SetRequestHeader("X-A\nB", "c"));
    EXPECT_FALSE(request->SetRequestHeader("", "c"));
    EXPECT_TRUE(request->SetRequestHeader("X-A", "fine"));
}

TEST(WebRequestInput, ARequestDroppedWhileRunningIsAborted) {
    PromoServer server;
    std::string error;
    ASSERT_TRUE(server.Start(0, error)) << error;
    server.SetListMode(PromoServer::ListMode::Silent);
    {
        auto request = WebRequest::Get(server.BaseUrl() + "/v1/Crosspromotion/app/a?accessKey=k");
        request->Send();
        request->Poll();
        // Shows that the request really was running; without this the 0 after the block would
        // prove nothing.
        EXPECT_EQ(WebRequest::runningCount(), 1u);
    }
    // The block's end dropped the only pointer to the request, and that alone must take it off the
    // running list.
    EXPECT_EQ(WebRequest::runningCount(), 0u);
}

}  // namespace
