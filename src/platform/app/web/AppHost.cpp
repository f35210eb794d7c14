// The browser's AppHost: the display refresh runs the frames (emscripten_set_main_loop_arg), and
// the page (web/index.html) does what a page does better: new tabs, the share sheet, handing
// screenshots to a test runner, telling it how the run ended.
#include "platform/app/AppHost.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
    bool display = true;
};

// A headless run has no picture to wait for: it runs frames for this long before it lets the
// browser's events in (a console line, a test runner's question), then goes on.
constexpr double kHeadlessSliceMs = 12;

// clang-format off
EM_JS(void, beamup_page_finished, (int status), {
    if (Module.beamupFinished) Module.beamupFinished(status);
});

EM_JS(int, beamup_page_open, (const char* url), {
    // noopener: the new page gets no handle on this one (it could otherwise navigate it).
    const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});

EM_JS(int, beamup_page_share, (const unsigned char* data, int size, const char* name, const char* link), {
    if (!Module.beamupSharePicture) return 0;
    Module.beamupSharePicture(HEAPU8.slice(data, data + size), UTF8ToString(name), UTF8ToString(link));
    return 1;
});

// The page's address without its query and file name: where a link back to the game points.
EM_JS(char*, beamup_page_address, (), {
    const text = new URL("./", location.href).href;
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

EM_JS(void, beamup_page_screenshot, (const unsigned char* data, int size, const char* name), {
    if (typeof window.beamupScreenshot === "function") window.beamupScreenshot(UTF8ToString(name), HEAPU8.slice(data, data + size));
});
EM_JS(void, beamup_page_keyboard, (int shown), {
    if (Module.beamupKeyboard) Module.beamupKeyboard(shown !== 0);
});

EM_JS(void, beamup_page_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

EM_JS(int, beamup_page_can_vibrate, (), {
    return typeof navigator.vibrate === "function" ? 1 : 0;
});

EM_JS(int, beamup_page_can_install, (), {
    return Module.beamupCanInstall && Module.beamupCanInstall() ? 1 : 0;
});

EM_JS(void, beamup_page_install, (), {
    if (Module.beamupInstall) Module.beamupInstall();
});
// clang-format on

// Set by the page (beamup_hold) while its tab is hidden or its TAP TO CONTINUE card is up.
bool g_held = false;
bool g_matchOn = false;

void Step(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    const double until = emscripten_get_now() + (loop->display ? 0 : kHeadlessSliceMs);
    bool more = loop->frame();
    while (more && !loop->display && emscripten_get_now() < until) more = loop->frame();
    if (more) return;
    emscripten_cancel_main_loop();
    // The loop goes before its functions run out, so nothing here is called again.
    std::unique_ptr<Loop> last(loop);
    beamup_page_finished(last->finish());
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int AppHost::RunLoop(std::function<bool()> frame, std::function<int()> finish, bool display) {
    auto* loop = new Loop{std::move(frame), std::move(finish), display};
    // 0 frames a second: the browser's display refresh; false: main returns, the page lives on.
    emscripten_set_main_loop_arg(Step, loop, 0, false);
    if (!display) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}

bool AppHost::PacesFrames() { return true; }

bool AppHost::OpenUrl(const std::string& url) { return beamup_page_open(url.c_str()) != 0; }

bool AppHost::ShowPicture(const std::string& fileUrl, const std::string& link) {
    const std::string path = fileUrl.rfind("file://", 0) == 0 ? fileUrl.substr(7) : fileUrl;
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes) || bytes.empty()) return false;
    return beamup_page_share(bytes.data(), static_cast<int>(bytes.size()), BaseName(path).c_str(), link.c_str()) != 0;
}

std::string AppHost::PageAddress() {
    char* text = beamup_page_address();
    if (!text) return {};
    std::string address = text;
    std::free(text);
    return address;
}

void AppHost::PictureSaved(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes)) return;
    beamup_page_screenshot(bytes.data(), static_cast<int>(bytes.size()), path.c_str());
}

void AppHost::ShowKeyboard(bool shown) { beamup_page_keyboard(shown ? 1 : 0); }

bool AppHost::GameHeld() { return g_held; }

void AppHost::SetMatchOn(bool on) { g_matchOn = on; }

void AppHost::Vibrate(int milliseconds) {
    if (milliseconds > 0) beamup_page_vibrate(milliseconds);
}

bool AppHost::CanVibrate() { return beamup_page_can_vibrate() != 0; }

bool AppHost::OffersInstalling() { return true; }

bool AppHost::CanInstall() { return beamup_page_can_install() != 0; }

void AppHost::Install() { beamup_page_install(); }

}  // namespace engine

namespace {

void PushKey(SDL_Keycode sym, SDL_Scancode scancode) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        SDL_PushEvent(&e);
    }
}

}  // namespace

// What the page's text field received (typed, composed, pasted), as typed text: in pieces that
// fit SDL's text event, cut between characters, never inside one.
extern "C" EMSCRIPTEN_KEEPALIVE void beamup_text(const char* utf8) {
    if (!utf8) return;
    const std::string text(utf8, strnlen(utf8, 4096));
    constexpr std::size_t kRoom = sizeof(SDL_TextInputEvent::text) - 1;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.size(), at + kRoom);
        while (end < text.size() && end > at && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        if (end == at) break;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, text.data() + at, end - at);
        SDL_PushEvent(&e);
        at = end;
    }
}

// The keys the page's text field passes on: 0 backspace (with nothing of its own to delete),
// 1 return (Enter, or the field closed), 2 escape.
extern "C" EMSCRIPTEN_KEEPALIVE void beamup_key(int which) {
    if (which == 0) PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    else if (which == 1) PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    else if (which == 2) PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
}

// The page holds the game (1) while its tab is hidden and until the player taps to go on.
extern "C" EMSCRIPTEN_KEEPALIVE void beamup_hold(int held) { engine::g_held = held != 0; }

extern "C" EMSCRIPTEN_KEEPALIVE int beamup_match_on() { return engine::g_matchOn ? 1 : 0; }

// The browser's back gesture reaches the game as the back key (the page calls this on popstate).
extern "C" EMSCRIPTEN_KEEPALIVE void beamup_back() { PushKey(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK); }
