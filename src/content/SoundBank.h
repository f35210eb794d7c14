#pragma once
// SoundBank: every clip of the game, synthesised in code (the game ships no recorded sound): the
// effects of the sound manager's named sources, the rising "perfect" chimes, the two music loops,
// the point label's "pop" and the growth call-out's "sizeUp".
//
//   SoundBank::Register();                 // once per run; the scene's sources then find their clips
//   engine::AudioSource& s = ...; s.clip = "coin";
//
// Effects start and end at silence; the music loops are mixed round their loop point (a note that
// rings past the end sounds at the start), so they repeat without a seam. Every clip is normalised
// to a fixed peak below full scale, so nothing clips however the clips are made. Building all of it
// (about 47 s of sound) takes some 50 ms of an optimised build (benchmarks/SoundBankBench.cpp), so
// the game registers the clips with their lengths and each is made when a sound device first needs
// it; notes that recur in the loops are rendered once and mixed in.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

class SoundBank {
public:
    SoundBank() = delete;

    static constexpr int kSampleRate = 44100;   ///< frames per second of every clip
    static constexpr int kPerfectCount = 5;     ///< clips of the "perfect" sequence
    static constexpr float kEffectPeak = 0.89f; ///< peak of every effect (about -1 dBFS)
    static constexpr float kMusicPeak = 0.7f;   ///< peak of the music loops, which play under the effects

    /// Every clip, built now: the effects, "perfect1" … "perfect5", "menuBG", "gameplayBG", "pop", "sizeUp".
    static std::vector<engine::AudioClip> Build();
    /// Registers every clip in engine::AudioClips, to be made later (engine::AudioClip::Later): each
    /// is synthesised the first time a sound device needs it, the same samples Build makes. Does
    /// nothing when they all are registered already (so every later call, such as each scene
    /// load, costs nothing).
    static void Register();
    /// Frames of a clip `seconds` long at kSampleRate (what a track of that length holds).
    static std::size_t Frames(double seconds);
    /// The names Build makes, in the order it makes them.
    static const std::vector<std::string>& ClipNames();
    /// The name of clip `i` (0-based) of the "perfect" sequence: "perfect1" for 0.
    static std::string PerfectName(int i);
    /// The two music loops.
    static bool IsMusic(const std::string& name) { return name == "menuBG" || name == "gameplayBG"; }
};
