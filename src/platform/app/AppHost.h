#pragma once
// AppHost: what the program asks of whatever runs it — a desktop process or a browser page. The
// build picks one of two files (AppHost.cpp for the desktop, web/AppHost.cpp for the browser);
// the program's code is the same for both.
//
//   return engine::AppHost::RunLoop([&] { return run.Frame(); }, [&] { return run.ShutDown(); }, !cl.headless);
//
// The desktop loops until a frame says the run is over and returns the exit status. A page must
// give its one thread back to the browser between frames: RunLoop returns at once, the browser
// calls `frame` once per display refresh, and `finish` runs after the last frame (its status goes
// to the page). Whatever the two functions use must therefore outlive the call.

#include <functional>
#include <string>

namespace engine {

class AppHost {
public:
    AppHost() = delete;

    /// Runs `frame` until it returns false, then `finish`. The desktop returns finish's status;
    /// the browser returns 0 at once and runs the frames from its display refresh (`display`), or
    /// as fast as it can between its own events (headless).
    static int RunLoop(std::function<bool()> frame, std::function<int()> finish, bool display);
    /// Whether the host paces the frames itself (the browser's display refresh): the window then
    /// neither caps the rate nor waits while hidden (the browser runs no frames then).
    static bool PacesFrames();
    /// Opens a web address (already checked against the allow-list) outside the game: the
    /// desktop's browser, or a new tab that gets no hold on the game's page.
    static bool OpenUrl(const std::string& url);
    /// Shows a picture the game wrote (`file://` address): the desktop's viewer; in the browser
    /// the share sheet with the picture (and `link`, when not empty, as its address) where there
    /// is one, otherwise a download of it.
    static bool ShowPicture(const std::string& fileUrl, const std::string& link = {});
    /// The address the game's page was opened at, up to its folder ("https://host/game/"), for
    /// links back to it; empty where the game is no page (the desktop).
    static std::string PageAddress();
    /// A screenshot of a script was written to `path`: the page hands it to its test runner when
    /// one listens (the desktop needs nothing, the file is where the script said).
    static void PictureSaved(const std::string& path);

    /// A text field took (true) or left (false) the typing. The page focuses a text field of its
    /// own over the game's, so a phone shows its keyboard and an input method composes into it;
    /// what is typed there reaches the game as typed text. The desktop types through SDL alone.
    static void ShowKeyboard(bool shown);
    /// Whether the host holds the game still: the page while its tab is hidden and until the
    /// player taps to continue. The game then counts no game time, as under a covering advert.
    static bool GameHeld();
    /// Whether a match is on (the game says so as it starts and ends one): coming back to a hidden
    /// tab, the page then waits for a tap before the game goes on; the menu just goes on.
    static void SetMatchOn(bool on);
    /// A short buzz of `milliseconds`, where the machine has a motor the page may use (a phone's
    /// browser); the desktop has none and ignores it.
    static void Vibrate(int milliseconds);
    /// Whether Vibrate can be felt: a browser that has the call (the desktop has no motor).
    static bool CanVibrate();
    /// Whether the host may ever offer to install the game as an app: a browser may, the desktop
    /// never does (the settings leave INSTALL out there).
    static bool OffersInstalling();
    /// Whether the browser offers to install the game as an app right now (never on the desktop).
    static bool CanInstall();
    /// Asks the browser to show its install offer; nothing when CanInstall() is false.
    static void Install();
};

}  // namespace engine
