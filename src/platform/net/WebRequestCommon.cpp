// What every backend of WebRequest shares: making requests, their headers, the address rule.
#include <algorithm>
#include <cctype>

#include "platform/net/NetContext.h"
#include "platform/net/WebRequest.h"

namespace engine {

namespace {

// A line break would let a value begin a header line of its own, and a NUL would cut the line
// short where it is passed on as a C string.
bool HasLineBreakOrNul(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

bool WebRequest::IsWellFormedAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes of 0x80 and up would be negative and count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<WebRequest>(new WebRequest("GET", url, {}));
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body) {
    return std::shared_ptr<WebRequest>(new WebRequest("POST", url, std::move(body)));
}

// Names match regardless of case: setting "content-type" after "Content-Type" replaces the value
// but keeps the first spelling and position.
bool WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (sent_ || name.empty() || HasLineBreakOrNul(name) || HasLineBreakOrNul(value) ||
        name.find(':') != std::string::npos) {
        return false;
    }
    for (auto& [n, v] : headers_) {
        if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            v = value;
            return true;
        }
    }
    headers_.emplace_back(name, value);
    return true;
}

// The desktop NetContext's destructor calls this before cleaning up its multi handle, which
// Release needs for a joined transfer.
void WebRequest::Abandon() { Finish(Result::ConnectionError, "the engine that ran the request has ended"); }

size_t WebRequest::runningCount() { return NetContext::Current().running.size(); }

}  // namespace engine
