/*
 * Opens the SDL window with its OpenGL ES context and carries the program's frame loop from event
 * to picture. Open starts SDL, builds window and context, and resets the loop's state; Close
 * undoes this in reverse. In the loop, PumpEvents routes events to the input source and updates
 * the size, minimised and quit state, FrameSeconds measures the time passed, and Present swaps and
 * paces. The clock and the minimised state are tied together: both ways out of a minimised spell
 * raise restartClock_, so the next FrameSeconds returns 0.
 */
#include "platform/app/Window.h"

#include "platform/app/AppHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/render/GlesContextInfo.h"
#include "platform/scene/Screen.h"
#include "platform/core/Time.h"

namespace engine {

// Close tests each handle before it acts, so after an explicit Close this finds nothing left to
// release.
Window::~Window() { Close(); }

// One attempt at a window plus context with the given sample count; Open may call it twice. On
// failure both handles are null again, so the next attempt starts from nothing.
bool Window::CreateWindowAndContext(const Options& o, int samples, std::string& error) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both. The reset keeps values from an earlier attempt out of this one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // SDL_GetError is read before the window is destroyed, since later SDL calls may replace
        // the message.
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    // Some drivers hand out an older ES context than asked for; the renderer needs 3.0.
    const GlesContextInfo gl = GlesContextInfo::Query();
    if (gl.major < 3) {
        error = std::string("cannot create an OpenGL ES 3.0 context: the driver offers '") +
                (gl.version.empty() ? "no version" : gl.version) + "'";
        // The context goes before the window it was made for.
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        return false;
    }
    return true;
}

bool Window::Open(const Options& options, std::string& error) {
    // A second Open would overwrite the handles and lose the first window and context.
    if (window_) {
        error = "the window is open already";
        return false;
    }
    // Keep the desktop's compositor running (SDL turns it off by default on X11).
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system (no display?): ") + SDL_GetError();
        return false;
    }
    // Tells Close that SDL's subsystems need shutting down, even if no window was ever made.
    sdlStarted_ = true;
    // Without a display SDL falls back to a window nobody can see, and a run nothing ends would
    // go on for ever. Unless that was asked for (SDL_VIDEODRIVER), say so and stop.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not asked for. With it set to "dummy" the run goes on;
    // with it unset and "dummy" chosen by SDL, Open fails here.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
        error = "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset): pass --headless to run without one";
        return false;
    }
    // A failure here is only logged, because keyboard, mouse and touch work without gamepads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("window: no gamepad support: ") + SDL_GetError());
    }

    // A copy with the size held to 64..16384 on each side: a width of 10 becomes 64, and 20000
    // becomes 16384.
    const Options o = [&] {
        Options c = options;
        c.width = std::clamp(c.width, 64, 16384);
        c.height = std::clamp(c.height, 64, 16384);
        return c;
    }();
    std::string firstError;
    bool created = CreateWindowAndContext(o, o.msaaSamples, firstError);
    // With msaaSamples 4 the attempts are 4, then 0; the first error goes to the log and the
    // second to the caller. With 0 there is no second attempt, as it would be the same request.
    if (!created && o.msaaSamples > 0) {
        Log::Warning("window: " + firstError + "; trying again without multisampling");
        created = CreateWindowAndContext(o, 0, error);
    } else if (!created) {
        error = firstError;
    }
    if (!created) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        sdlStarted_ = false;
        return false;
    }

    unthrottled_ = o.unthrottled;
    vsync_ = false;
    // The swap interval belongs to the current context, so this must follow its creation. vsync_
    // is true only if the driver accepted interval 1; otherwise the interval is set to 0 and
    // Present's sleep alone sets the pace.
    if (!unthrottled_) vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    SDL_StopTextInput();   // the name field asks for the keyboard when it takes focus (a phone shows it then)
    // Text fields ask for typing through Input, in the engine current now (the app makes its
    // engine before the window); on a phone starting text input raises the keyboard.
    Input::SetTextInputHook([](bool active) {
        if (active) SDL_StartTextInput();
        else SDL_StopTextInput();
        AppHost::ShowKeyboard(active);
    });
    // Clears what an earlier Open and Close on the same object left behind; a leftover
    // quitRequested_ would end the new loop at its first PumpEvents.
    fullscreen_ = minimised_ = quitRequested_ = false;
    restartClock_ = true;
    nextPresent_ = 0;
    UpdateSize();
    const GlesContextInfo gl = GlesContextInfo::Query();
    driver = SDL_GetCurrentVideoDriver();
    Log::Info(std::string("window: ") + (driver ? driver : "?") + ", " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) +
              " pixels, " + gl.version + ", " + gl.renderer + (vsync_ ? ", vsync" : ", no vsync") + ", " +
              std::to_string(gl.samples) + " samples");
    return true;
}

void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (sdlStarted_) {
        // The hook goes while SDL is still running, so no text field can start text input after
        // the shutdown.
        Input::SetTextInputHook({});
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        sdlStarted_ = false;
        // With nothing else of SDL running, shut it down fully: that also frees what SDL keeps
        // for the desktop session (its D-Bus connection), which no subsystem owns.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
}

// Publishes one consistent size to Screen and the input source, so drawing and pointer positions
// agree.
void Window::UpdateSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // At least 1 each, so the scale below never divides by zero. A window 540 points wide with
    // 1080 pixels gives a scale of 2.
    w = std::max(w, 1), h = std::max(h, 1);
    pw = std::max(pw, 1), ph = std::max(ph, 1);
    drawableWidth_ = pw;
    drawableHeight_ = ph;
    dpiScale_ = static_cast<float>(pw) / static_cast<float>(w);
    Screen::SetSize(pw, ph, dpiScale_);
    input_.SetSurface(w, h, pw, ph);
}

bool Window::PumpEvents() {
    if (!window_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quitRequested_ = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // These events also come without a minimise before them, for example on
                        // maximising; restarting the clock then would drop a frame's time.
                        if (minimised_) restartClock_ = true;
                        minimised_ = false;
                        UpdateSize();
                        break;
                    // Key and button releases that happen outside the window would not arrive,
                    // leaving them held.
                    case SDL_WINDOWEVENT_FOCUS_LOST: input_.ReleaseAll(); break;
                    case SDL_WINDOWEVENT_CLOSE: {
                        // The game sees the close too (InputFrame::quitRequested) if another frame runs.
                        quitRequested_ = true;
                        SDL_Event quit{};
                        quit.type = SDL_QUIT;
                        input_.Handle(quit);
                        break;
                    }
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: minimised_ = true; break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (minimised_) restartClock_ = true;
                minimised_ = false;
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, or holding F11 would flip the mode back and forth.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            default: break;
        }
        // Runs after the switch, so pointer events that follow a resize in the queue are converted
        // with the new size.
        input_.Handle(e);
    }
    return !quitRequested_;
}

float Window::FrameSeconds() {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (restartClock_ || lastFrame_ == 0) {
        restartClock_ = false;
        lastFrame_ = now;
        return 0;
    }
    // The counters are subtracted as integers before the conversion, which keeps small differences
    // exact however large the counter has grown.
    const double seconds = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    return static_cast<float>(seconds);
}

void Window::Present() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    const int fps = Time::targetFrameRate();
    if (unthrottled_ || fps <= 0) return;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(fps);
    const uint64_t now = SDL_GetPerformanceCounter();
    // Deadlines advance by whole periods so the rate holds on average; after a long frame the
    // schedule restarts from now instead of racing to catch up.
    if (nextPresent_ == 0 || now > nextPresent_ + period) nextPresent_ = now;
    if (now < nextPresent_) {
        const double wait = static_cast<double>(nextPresent_ - now) / static_cast<double>(frequency);
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    nextPresent_ += period;
}

void Window::WaitWhileMinimised(float seconds) {
    const int ms = static_cast<int>(std::clamp(seconds, 0.0f, 1.0f) * 1000);
    // The null pointer leaves the event in the queue for PumpEvents to handle. The wait is capped
    // at one second, and a negative value returns at once.
    SDL_WaitEventTimeout(nullptr, ms);
    restartClock_ = true;
}

void Window::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: fullscreen refused: ") + SDL_GetError());
        return;
    }
    // Changed only once SDL has agreed, so a refused switch can be tried again and
    // ToggleFullscreen stays in step with the window.
    fullscreen_ = on;
    UpdateSize();
}

}  // namespace engine
