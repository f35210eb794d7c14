// The desktop's AppHost: a plain loop in the process, SDL's open-URL for addresses and pictures.
#include "platform/app/AppHost.h"

#include <SDL.h>

namespace engine {

// The `frame` call in the loop condition does all the work, so at least one frame runs before
// `finish`, whose status becomes the result; the display flag changes nothing here.
int AppHost::RunLoop(std::function<bool()> frame, std::function<int()> finish, bool) {
    while (frame()) {
    }
    return finish();
}

bool AppHost::PacesFrames() { return false; }

// SDL_OpenURL answers 0 on success, hence the comparison.
bool AppHost::OpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

// The link is dropped here: only the picture's own address goes to SDL.
bool AppHost::ShowPicture(const std::string& fileUrl, const std::string&) { return SDL_OpenURL(fileUrl.c_str()) == 0; }

std::string AppHost::PageAddress() { return {}; }

void AppHost::PictureSaved(const std::string&) {}

void AppHost::ShowKeyboard(bool) {}

bool AppHost::GameHeld() { return false; }

void AppHost::SetMatchOn(bool) {}

void AppHost::Vibrate(int) {}

bool AppHost::CanVibrate() { return false; }

bool AppHost::OffersInstalling() { return false; }

bool AppHost::CanInstall() { return false; }

void AppHost::Install() {}

}  // namespace engine
