#pragma once
// ShareAPI: hands a picture and two texts to the share plugin on the phone, which opens the
// system's share dialog for them. Nothing comes back: a plugin that cannot share says nothing.
// What the game itself knows — the picture went to the plugin, or never got that far and why —
// it raises as OnShareFinished, so the player can be told on screen.

#include <string>

#include "platform/core/PerRun.h"
#include "platform/core/Event.h"
#include "platform/render/Screenshot.h"

class ShareAPI {
public:
    ShareAPI() = delete;

    static constexpr const char* kShareClass = "com.quorvale.nativeservice.NativeShare";

    /// Calls the plugin's static "Share" with the host activity, `path`, `title` and `message`, in
    /// that order, and `link` fifth when there is one (a challenge's address, shared beside the
    /// texts: the share sheet's link). `texture` is not passed on: the plugin reads the picture
    /// from the file at `path`. Raises OnShareFinished(true, "") once handed on.
    /// After a share: true once the picture was handed to the plugin (ShareImage), false with a
    /// short reason for the player ("NO ROOM FOR THE PICTURE") when the game could not make it.
    static inline engine::PerRun<engine::Event<bool, std::string>> OnShareFinished;

    /// Reports a share the game could not make (OnShareFinished with false and `reason`).
    static void Refuse(const std::string& reason) { OnShareFinished.Invoke(false, reason); }

    static void ShareImage(const std::string& title, const std::string& message, const engine::Screenshot& texture,
                           const std::string& path, const std::string& link = {});
};
