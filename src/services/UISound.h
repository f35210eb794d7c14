#pragma once
// UISound: the sound switch's on/off icon on the menu (and a music icon the game leaves unused).
// The interface draws icons as glyphs of the icon font, so a "sprite" here is the UTF-8 text of a
// Font Awesome glyph and an "image" is the Text label that shows it.
//
//   auto& icon = settingsButton.AddComponent<UISound>();
//   icon.soundImage = &glyph;                       // an engine::ui::Text using the icon font
//   UISound::UpdateSoundIcon(SoundManager::isSound);

#include <string>

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class UISound : public engine::Behaviour {
public:
    /// The first UISound that woke and still exists; empty otherwise.
    static inline engine::PerRun<engine::Ref<UISound>> Instance;

    std::string soundOnSprite = "\xEF\x80\xA8";    ///< U+F028 volume-up
    std::string soundOffSprite = "\xEF\x80\xA6";   ///< U+F026 volume-off
    engine::Ref<engine::ui::Text> soundImage;      ///< shows one of the two
    std::string musicOnSprite = "\xEF\x80\x81";    ///< U+F001 music
    std::string musicOffSprite = "\xEF\x81\x9E";   ///< U+F05E ban (the font has no crossed-out note)
    engine::Ref<engine::ui::Text> musicImage;

    /// Shows soundOnSprite (true) or soundOffSprite on soundImage; nothing without an instance or image.
    static void UpdateSoundIcon(bool isSound);
    /// The same for musicImage with musicOnSprite / musicOffSprite (no music switch calls it).
    static void UpdateMusicIcon(bool isMusic);

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
