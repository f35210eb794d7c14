#pragma once
// Vibration: the short buzz of the own craft's big moments (a growth, a kill, being swallowed) and
// its switch in the settings, stored beside the sound's. The buzz reaches a phone's motor through
// the platform; the desktop has none and ignores it (nor does it show the switch).
//
//   Vibration::Buzz();                       // nothing when switched off
//   icon.text = Vibration::IsOn() ? on : off;

class Vibration {
public:
    Vibration() = delete;

    /// How long one buzz lasts: felt, never a rattle.
    static constexpr int kBuzzMilliseconds = 35;

    /// On unless the player switched it off (the stored key is inverted, as the sound's).
    static bool IsOn();
    /// Switches it over and stores the choice; returns whether it is on now.
    static bool Toggle();
    /// One short buzz, when switched on.
    static void Buzz();
};
