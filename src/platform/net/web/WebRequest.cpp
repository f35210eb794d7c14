// The browser's WebRequest: each request is one fetch() run by the page, with the same bounds as
// the desktop's curl transfers. The page keeps the transfers in a table by number; the services
// phase asks each running one once a frame whether it has ended and takes its answer then.
//
// What the browser decides itself: it verifies TLS, follows redirects (its own limit, not
// kMaxRedirects; a redirect to another scheme than http or https is refused by fetch), and drops
// the request headers a page may not set. The time limit covers the whole request (fetch has no
// separate connection limit); the size limit is checked against the announced length and while
// the body streams in.
#include "platform/net/WebRequest.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/net/NetContext.h"

namespace engine {

namespace {

// clang-format off
EM_JS(int, beamup_fetch_start, (const char* method, const char* url, const char* headers, const char* body, int bodySize,
                                double timeoutMs, double maxBytes), {
    const net = Module.beamupNet || (Module.beamupNet = { next: 1, table: new Map() });
    const id = net.next++;
    const t = { state: 0, status: 0, error: "", body: null, controller: new AbortController(), timer: 0 };
    net.table.set(id, t);
    const end = (state, error) => {
        if (t.state !== 0) return;
        t.state = state;
        t.error = error || "";
        clearTimeout(t.timer);
    };
    t.timer = setTimeout(() => { end(2, "Timeout was reached"); t.controller.abort(); }, timeoutMs);
    const init = { method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)), redirect: "follow",
                   signal: t.controller.signal, credentials: "omit", cache: "no-store" };
    if (bodySize > 0 || init.method === "POST") init.body = HEAPU8.slice(body, body + bodySize);
    (async () => {
        try {
            const response = await fetch(UTF8ToString(url), init);
            t.status = response.status;
            const announced = Number(response.headers.get("content-length") || "0");
            if (announced > maxBytes) {
                t.controller.abort();
                return end(2, "answer larger than " + maxBytes + " bytes");
            }
            const parts = [];
            let size = 0;
            if (response.body) {
                const reader = response.body.getReader();
                for (;;) {
                    const { done, value } = await reader.read();
                    if (done) break;
                    size += value.length;
                    if (size > maxBytes) {
                        t.controller.abort();
                        return end(2, "answer larger than " + maxBytes + " bytes");
                    }
                    parts.push(value);
                }
            }
            const whole = new Uint8Array(size);
            let at = 0;
            for (const p of parts) { whole.set(p, at); at += p.length; }
            t.body = whole;
            end(response.status >= 400 ? 3 : 1, response.status >= 400 ? "HTTP " + response.status : "");
        } catch (e) {
            end(2, (e && e.name === "AbortError") ? "Timeout was reached" : "the browser could not fetch the address (" + String(e && e.message || e) + ")");
        }
    })();
    return id;
});

EM_JS(int, beamup_fetch_state, (int id), {
    const t = Module.beamupNet && Module.beamupNet.table.get(id);
    return t ? t.state : 2;
});

EM_JS(int, beamup_fetch_status, (int id), {
    const t = Module.beamupNet.table.get(id);
    return t ? t.status : 0;
});

EM_JS(int, beamup_fetch_body_size, (int id), {
    const t = Module.beamupNet.table.get(id);
    return t && t.body ? t.body.length : 0;
});

EM_JS(void, beamup_fetch_body_copy, (int id, unsigned char* to), {
    const t = Module.beamupNet.table.get(id);
    if (t && t.body) HEAPU8.set(t.body, to);
});

EM_JS(char*, beamup_fetch_error, (int id), {
    const t = Module.beamupNet.table.get(id);
    const text = t ? t.error : "";
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

EM_JS(void, beamup_fetch_drop, (int id), {
    const net = Module.beamupNet;
    const t = net && net.table.get(id);
    if (!t) return;
    if (t.state === 0) t.controller.abort();
    clearTimeout(t.timer);
    net.table.delete(id);
});
// clang-format on

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

struct WebRequest::Local {
    int id = 0;                      // the page's number for the fetch; 0 when none runs
    NetContext* context = nullptr;   // the engine's transfers it runs on, from Send until it ends
    WebRequest* owner = nullptr;

    void Release() {
        if (id) beamup_fetch_drop(id);
        id = 0;
        if (context) context->running.erase(owner);
        context = nullptr;
    }
    ~Local() { Release(); }
};

}  // namespace engine

#include "platform/net/WebRequestShared.inc"

namespace engine {

void WebRequest::Start() {
    std::string headers = "{";
    for (const auto& [name, value] : headers_) {
        if (headers.size() > 1) headers += ",";
        headers += JsonString(name) + ":" + JsonString(value);
    }
    headers += "}";
    const double timeoutMs = std::max(0.001f, timeoutSeconds) * 1000.0;
    local_->id = beamup_fetch_start(method_.c_str(), url_.c_str(), headers.c_str(), requestBody_.data(),
                                    static_cast<int>(requestBody_.size()), timeoutMs, static_cast<double>(maxBytes));
    NetContext& net = NetContext::Current();
    local_->context = &net;
    net.running.insert(this);
}

void WebRequest::AdvanceAll() {
    NetContext& net = NetContext::Current();
    if (net.running.empty()) return;   // an idle frame asks the page nothing
    ++net.transferSteps;
    const std::vector<WebRequest*> running(net.running.begin(), net.running.end());
    for (WebRequest* request : running) {
        const int id = request->local_->id;
        const int state = beamup_fetch_state(id);
        if (state == 0) continue;
        request->responseCode_ = beamup_fetch_status(id);
        request->body_.resize(static_cast<size_t>(beamup_fetch_body_size(id)));
        if (!request->body_.empty()) beamup_fetch_body_copy(id, reinterpret_cast<unsigned char*>(request->body_.data()));
        char* error = beamup_fetch_error(id);
        std::string why = error ? error : "";
        std::free(error);
        request->tooLarge_ = why.rfind("answer larger", 0) == 0;
        request->Finish(state == 1 ? Result::Success : state == 3 ? Result::ProtocolError : Result::ConnectionError,
                        state == 1 ? std::string() : why);
    }
}

}  // namespace engine
