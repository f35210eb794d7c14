#pragma once
// ServicesRig: the platform services in a scene — one root "PlatformServices", kept across scene
// loads, carrying
//
//   SocialService      game services (sign-in at start, leaderboard, achievements) and the share
//   RateService        the rating prompt of the game-over menu
//   PushNotification   registers nothing (the game has no push notifications)
//   AttRequestView     says in the log that there is no tracking question on this platform
//
// and beside it the root of NativeActivity, the permission bridge, which names itself
// "NativeActivity" (the address of the plugin's answers) and is kept across loads too. Build also
// installs the game-service pages (GameServicesScreens) that the desktop service shows.
//
// Build runs inside the scene's builder at every load; the first load makes the services and later
// loads find them alive and make nothing, so sign-in runs once a run and the permission answers
// have exactly one listener.
//
//   ServicesRig::Build(scene);   // in GameScene::Build

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

class ServicesRig {
public:
    ServicesRig() = delete;

    /// The services root: made in `scene` on the first call of a run, the living one afterwards.
    static engine::GameObject& Build(engine::Scene& scene);
};
