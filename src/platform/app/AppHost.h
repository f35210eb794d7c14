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
    /// the share sheet with the picture where there is one, otherwise a download of it.
    static bool ShowPicture(const std::string& fileUrl);
    /// A screenshot of a script was written to `path`: the page hands it to its test runner when
    /// one listens (the desktop needs nothing, the file is where the script said).
    static void PictureSaved(const std::string& path);
};

}  // namespace engine
