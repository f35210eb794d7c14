#pragma once
// WebRequest: one HTTP(S) GET or POST, run by libcurl's multi interface and advanced by polling
// from the main loop — no threads of our own, nothing blocks a frame.
//
//   auto request = engine::WebRequest::Get(url);
//   request->SetRequestHeader("Content-Type", "application/json");
//   request->Send();
//   co_await engine::WaitUntil([request] { return request->Poll(); });   // once a frame
//
// The transfers do not move when a request is polled: the Engine advances all of them together,
// once a frame, in its services phase (AdvanceAll), and a poll reads where its request stands.
// Outside an engine (tools, tests), call AdvanceAll yourself between polls.
//   if (request->result() == engine::WebRequest::Result::Success) Use(request->text());
//
// Every request is bounded, since the address and the answer come from outside:
//   - TLS peers and host names are verified (no switch to turn that off);
//   - only http and https, also for redirects; at most kMaxRedirects redirects are followed;
//   - a connection must be made within kConnectTimeoutSeconds and the whole request must end within
//     timeoutSeconds (default kDefaultTimeoutSeconds) — a silent server ends as a ConnectionError;
//   - the answer is cut off, and the request failed, past maxBytes (default kDefaultMaxBytes).
// An answer with an HTTP status of 400 or more is a ProtocolError whose error() names the status;
// its body is still kept (some services explain the failure there).
//
// Dropping the last shared_ptr aborts a request still running (the routine that owned it stopped).
// The request logs nothing itself: addresses may carry access keys.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WebRequest {
public:
    enum class Result {
        InProgress,        ///< not sent yet, or running
        Success,           ///< an answer with a status below 400
        ConnectionError,   ///< no answer: refused, unreachable, timed out, too large, too many redirects, malformed
        ProtocolError,     ///< the server answered with a status of 400 or more
    };

    static constexpr float kDefaultTimeoutSeconds = 30;      ///< whole request, connection to last byte
    static constexpr float kConnectTimeoutSeconds = 10;      ///< connection (and TLS handshake) alone
    static constexpr size_t kDefaultMaxBytes = 256 * 1024;   ///< answers of web services are small
    static constexpr long kMaxRedirects = 5;

    /// A GET of `url` (http or https), not sent yet.
    static std::shared_ptr<WebRequest> Get(const std::string& url);
    /// Whether Send would ask for `url`: http or https, no spaces or control characters that the
    /// transfer might read differently from the service (addresses come from outside).
    static bool IsWellFormedAddress(const std::string& url);
    /// A POST of `url` with `body` sent as it is (bytes), not sent yet.
    static std::shared_ptr<WebRequest> Post(const std::string& url, std::string body);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // ---- before Send ----
    /// Sets (or replaces) one request header. Names or values with line breaks are refused (false).
    bool SetRequestHeader(const std::string& name, const std::string& value);
    float timeoutSeconds = kDefaultTimeoutSeconds;   ///< seconds of wall time for the whole request
    size_t maxBytes = kDefaultMaxBytes;              ///< largest answer body accepted, in bytes

    /// Starts the request. A malformed address ends it at once as a ConnectionError. Once only.
    void Send();

    // ---- while it runs: poll once a frame ----
    /// Whether this request has ended (as of the last AdvanceAll). Cheap; call it once a frame
    /// from the owner's routine.
    bool Poll() const { return isDone(); }
    bool isDone() const { return result_ != Result::InProgress; }
    /// Moves every running request of the current engine on by one step of libcurl (the
    /// transfers share one connection pool) and ends those that finished. The Engine calls it
    /// once a frame; never blocks.
    static void AdvanceAll();

    // ---- valid once isDone() ----
    Result result() const { return result_; }
    /// The HTTP status of the last answer (0 when none came).
    long responseCode() const { return responseCode_; }
    /// Empty on Success; one line saying what failed otherwise ("HTTP 404", "Timeout was reached").
    const std::string& error() const { return error_; }
    /// The answer's body as received (bytes; not checked for UTF-8), at most maxBytes.
    const std::string& text() const { return body_; }

    /// Requests sent and not yet ended (for tests and the log).
    static size_t runningCount();

private:
    struct Local;
    friend struct Local;
    friend class NetContext;
    WebRequest(std::string method, std::string url, std::string body);
    /// The backend's half of Send, once the request is known to be new and its address well formed.
    void Start();
    void Finish(Result result, std::string error);
    /// Ends a request whose engine ends while it runs.
    void Abandon();

    std::string method_, url_, requestBody_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string body_;
    std::string error_;
    long responseCode_ = 0;
    Result result_ = Result::InProgress;
    bool sent_ = false;
    bool tooLarge_ = false;
    std::unique_ptr<Local> local_;
};

}  // namespace engine
