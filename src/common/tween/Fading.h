#pragma once
// Fading: a fade-alpha ramp for a full-screen curtain. Every frame `alpha` moves by `fadeSpeed` per
// second in `fadeDir` (+1 towards opaque, -1 towards clear) and stays within [0, 1]; each new scene
// load turns it back towards clear. It only keeps the number: whoever draws the curtain reads
// `alpha` (nothing draws it by default).
//
//   auto& fade = curtain.AddComponent<Fading>();
//   float speed = fade.BeginFade(+1);   // fully opaque after (1 - alpha) / speed seconds

#include <string>

#include "platform/scene/Behaviour.h"

class Fading : public engine::Behaviour {
public:
    std::string fadeOutTexture;   ///< name of the picture a curtain would be drawn with
    float fadeSpeed = 0.8f;       ///< alpha per second
    int drawDepth = -1000;        ///< draw order a curtain would be drawn at, over the scene
    float alpha = 1;              ///< 0 clear .. 1 opaque
    int fadeDir = -1;             ///< +1 fades towards opaque, -1 towards clear

    /// Starts fading in `direction` (+1 towards opaque, -1 towards clear); returns fadeSpeed.
    float BeginFade(int direction);

protected:
    void Awake() override;
    void Update() override;
};
