#pragma once
// Sound: a self-contained one-shot sound object. Enabling the object plays `source` through the
// sound manager (so the switch applies); once the source no longer plays, the object switches
// itself off, ready to be enabled again to replay the clip.
//
//   GameObject& boom = scene.CreateObject("Boom");
//   auto& src = boom.AddComponent<engine::AudioSource>();
//   src.clip = "explode";
//   boom.AddComponent<Sound>().source = &src;
//   ...  boom.SetActive(true);   // plays, and goes inactive when the clip has ended
//
// A clip the switch refused (or no manager in the scene) never starts, so the object switches off
// at its next frame update.

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"

class Sound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;   ///< the object's source

protected:
    void OnEnable() override;
    void Update() override;
};
