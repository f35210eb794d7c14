/*
 * Starts the source on enable, then polls it each frame to notice the end.
 */
#include "services/Sound.h"

#include "services/SoundManager.h"

void Sound::OnEnable() {
    if (SoundManager* manager = SoundManager::Instance.Get()) manager->PlaySound(source);
}

void Sound::Update() {
    if (!source || !source->isPlaying()) gameObject().SetActive(false);
}
