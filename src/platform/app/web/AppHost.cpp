// The browser's AppHost: the display refresh runs the frames (emscripten_set_main_loop_arg), and
// the page (web/index.html) does what a page does better: new tabs, the share sheet, handing
// screenshots to a test runner, telling it how the run ended.
#include "platform/app/AppHost.h"

#include <SDL.h>
#include <emscripten.h>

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

EM_JS(int, beamup_page_share, (const unsigned char* data, int size, const char* name), {
    if (!Module.beamupSharePicture) return 0;
    Module.beamupSharePicture(HEAPU8.slice(data, data + size), UTF8ToString(name));
    return 1;
});

EM_JS(void, beamup_page_screenshot, (const unsigned char* data, int size, const char* name), {
    if (typeof window.beamupScreenshot === "function") window.beamupScreenshot(UTF8ToString(name), HEAPU8.slice(data, data + size));
});
// clang-format on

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

bool AppHost::ShowPicture(const std::string& fileUrl) {
    const std::string path = fileUrl.rfind("file://", 0) == 0 ? fileUrl.substr(7) : fileUrl;
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes) || bytes.empty()) return false;
    return beamup_page_share(bytes.data(), static_cast<int>(bytes.size()), BaseName(path).c_str()) != 0;
}

void AppHost::PictureSaved(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes)) return;
    beamup_page_screenshot(bytes.data(), static_cast<int>(bytes.size()), path.c_str());
}

}  // namespace engine

// The browser's back gesture reaches the game as the back key (the page calls this on popstate).
extern "C" EMSCRIPTEN_KEEPALIVE void beamup_back() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}
