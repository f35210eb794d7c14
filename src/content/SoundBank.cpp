#include "content/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/audio/AudioClips.h"

namespace {

constexpr int kRate = SoundBank::kSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kRate;   // seconds per frame

// ---------------------------------------------------------------------------------------------
// Oscillators. Phases are in cycles, [0, 1). A table sine: std::sin (and std::floor) per sample
// cost most of the build time for no audible gain.

class SineTable {
public:
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(std::sin(2 * kPi * i / kSize));
    }
    /// sin(2π phase) for phase >= 0 (whole cycles wrap).
    float operator()(double phase) const {
        const double x = phase * kSize;
        const long whole = static_cast<long>(x);
        const float f = static_cast<float>(x - static_cast<double>(whole));
        const long i = whole & (kSize - 1);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    static constexpr long kSize = 4096;   // a power of two: the mask wraps whole cycles
    std::array<float, kSize + 1> table_{};
};

const SineTable& Sin() {
    static const SineTable table;
    return table;
}

// PolyBLEP: smooths the jump of a saw or a square over one sample, enough to keep the aliasing of
// the low and middle notes used here out of earshot.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double Saw(double phase, double freq) { return 2 * phase - 1 - Blep(phase, freq * kDt); }

double Square(double phase, double freq) {
    const double dt = freq * kDt;
    double half = phase + 0.5;
    if (half >= 1) half -= 1;
    return (phase < 0.5 ? 1.0 : -1.0) + Blep(phase, dt) - Blep(half, dt);
}

double Triangle(double phase) { return 4 * std::fabs(phase - 0.5) - 1; }

/// A sine at a fixed frequency by rotating a phasor: four multiplications a frame, cheaper than
/// the table for the many notes that hold their pitch. Starts at 0 and rises.
class Rotor {
public:
    explicit Rotor(double freq) : c_(std::cos(2 * kPi * freq * kDt)), s_(std::sin(2 * kPi * freq * kDt)) {}
    double operator()() {
        const double out = y_;
        const double x = x_ * c_ - y_ * s_;
        y_ = x_ * s_ + y_ * c_;
        x_ = x;
        return out;
    }

private:
    double c_, s_, x_ = 1, y_ = 0;
};

/// A cheap soft clip, close to tanh up to |x| = 3 and flat beyond.
double SoftClip(double x) {
    if (x > 3) return 1;
    if (x < -3) return -1;
    const double x2 = x * x;
    return x * (27 + x2) / (27 + 9 * x2);
}

/// Advances a phase by one frame at `freq` Hz (below the sample rate, so one subtraction wraps it).
void Step(double& phase, double freq) {
    phase += freq * kDt;
    if (phase >= 1) phase -= 1;
}

/// Frequency of MIDI note `n` (69 = A4 = 440 Hz).
double Midi(double n) { return 440.0 * std::pow(2.0, (n - 69) / 12); }

/// Deterministic white noise in [-1, 1] (xorshift), so every build makes the same clips.
struct Noise {
    uint32_t x;
    explicit Noise(uint32_t seed = 1) : x(seed * 0x9E3779B9u + 1) {}
    float operator()() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return static_cast<float>(x) / 2147483648.0f - 1.0f;
    }
};

/// A one-pole low-pass; `High` gives the complementary high-pass.
struct OnePole {
    double a = 1, y = 0;
    void SetCutoff(double hz) { a = 1 - std::exp(-2 * kPi * std::min(hz, 0.45 * kRate) * kDt); }
    double Low(double x) { return y += a * (x - y); }
    double High(double x) { return x - Low(x); }
};

/// A state-variable filter (trapezoidal); the band-pass has unity gain at its centre.
struct Svf {
    double k = 1, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
    void Set(double hz, double q) {
        const double g = std::tan(kPi * std::clamp(hz, 20.0, 0.45 * kRate) * kDt);
        k = 1 / q;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // One step; returns the low-pass output and leaves the band-pass in `band`.
    double Run(double x, double& band) {
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        band = k * v1;
        return v2;
    }
    double Band(double x) {
        double band;
        Run(x, band);
        return band;
    }
    double Low(double x) {
        double band;
        return Run(x, band);
    }
};

/// True once every `period` calls (the first call included): filters sweep their cutoff at this
/// rate, since a tan() per sample would cost more than the rest of the voice.
struct Every {
    int period, n = 0;
    explicit Every(int p) : period(p) {}
    bool operator()() {
        if (n-- > 0) return false;
        n = period - 1;
        return true;
    }
};

// ---------------------------------------------------------------------------------------------
// A clip being mixed. A looping track wraps: what is written past its end lands at its start, so a
// tail that rings over the loop point is heard again at the top, and the loop has no seam.

class Track {
public:
    Track(double seconds, bool loops) : s_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), loops_(loops) {}

    long size() const { return static_cast<long>(s_.size()); }

    /// Calls `voice(t)` for each frame from `start` for `length` seconds (t: seconds since `start`,
    /// in order: voices keep state between calls) and adds `gain` times what it returns.
    // flatten: the voice is inlined into the loop, so its oscillators and filters stay in registers
    // (called through the lambda they went to memory every frame: twice the build time).
    template <class Voice>
    [[gnu::flatten]] void Render(double start, double length, float gain, Voice&& voice) {
        const long n = size();
        if (n == 0) return;
        long i = std::lround(start * kRate);
        long count = std::lround(length * kRate);
        if (loops_) {
            count = std::min(count, n);   // a note longer than the loop would overlap itself
            i %= n;
            if (i < 0) i += n;
            for (long j = 0; j < count; ++j) {
                s_[static_cast<size_t>(i)] += gain * static_cast<float>(voice(j * kDt));
                if (++i == n) i = 0;
            }
            return;
        }
        for (long j = 0; j < count && i < n; ++j, ++i) {
            const float v = gain * static_cast<float>(voice(j * kDt));
            if (i >= 0) s_[static_cast<size_t>(i)] += v;
        }
    }

    /// Adds `shot` (a track rendered on its own) from `start`, times `gain`: a note or drum that
    /// recurs in a loop is rendered once and mixed in at every place it sounds.
    void Mix(const Track& shot, double start, float gain) {
        const long n = size(), m = shot.size();
        if (n == 0) return;
        long i = std::lround(start * kRate);
        const float* from = shot.s_.data();
        float* to = s_.data();
        if (!loops_) {
            // clip the shot to the track, then one plain loop the compiler vectorises
            long j0 = std::max(0L, -i), j1 = std::min(m, n - i);
            for (long j = j0; j < j1; ++j) to[i + j] += gain * from[j];
            return;
        }
        i %= n;
        if (i < 0) i += n;
        const long count = std::min(m, n);
        const long first = std::min(count, n - i);   // up to the loop point, then on from the top
        for (long j = 0; j < first; ++j) to[i + j] += gain * from[j];
        for (long j = first; j < count; ++j) to[j - first] += gain * from[j];
    }

    /// The finished clip: scaled to `peak`; an effect also gets a few milliseconds of fade at both
    /// ends so that it starts and stops without a click.
    engine::AudioClip Finish(std::string name, float peak) && {
        if (!loops_) {
            const long n = size();
            const long in = std::min<long>(n / 2, static_cast<long>(0.002 * kRate));
            const long out = std::min<long>(n / 2, static_cast<long>(0.012 * kRate));
            for (long i = 0; i < in; ++i) s_[static_cast<size_t>(i)] *= static_cast<float>(i) / in;
            for (long i = 0; i < out; ++i) s_[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / out;
        }
        float max = 0;
        for (float& v : s_) {
            if (!std::isfinite(v)) v = 0;
            max = std::max(max, std::fabs(v));
        }
        if (max > 0) {
            const float scale = peak / max;
            for (float& v : s_) v *= scale;
        }
        return engine::AudioClip{std::move(name), kRate, std::move(s_)};
    }

private:
    std::vector<float> s_;
    bool loops_;
};

// ---------------------------------------------------------------------------------------------
// Envelopes, stepped once a frame (t in seconds since the note began, where a function takes it).

/// exp(-t / tau) by one multiplication a frame.
class Decay {
public:
    explicit Decay(double tau) : k_(std::exp(-kDt / tau)) {}
    double operator()() {
        const double v = v_;
        v_ *= k_;
        return v;
    }

private:
    double v_ = 1, k_;
};

/// A linear rise over `attack` seconds, then exponential decay with time constant `tau`.
class Strike {
public:
    Strike(double attack, double tau) : rise_(std::max(1.0, attack * kRate)), decay_(tau) {}
    double operator()() {
        if (n_ < rise_) return ++n_ / rise_;
        return decay_();
    }

private:
    double rise_, n_ = 0;
    Decay decay_;
};

/// Rise over `attack`, hold, fall over `release` ending at `length`, stepped once a frame.
class Ramp {
public:
    Ramp(double length, double attack, double release)
        : rise_(1 / std::max(1.0, attack * kRate)),
          fall_(1 / std::max(1.0, release * kRate)),
          fallFrom_(static_cast<long>((length - release) * kRate)) {}
    double operator()() {
        const double out = v_;
        if (++n_ >= fallFrom_) v_ = std::max(0.0, v_ - fall_);
        else if (v_ < 1) v_ = std::min(1.0, v_ + rise_);
        return out;
    }

private:
    double rise_, fall_, v_ = 0;
    long fallFrom_, n_ = 0;
};

/// Rise over `attack`, hold, fall over `release` ending at `length`.
double Gate(double t, double length, double attack, double release) {
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0, (length - t) / release);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Instruments.

/// A struck bell or chime: the fundamental and two inharmonic partials that die faster.
void Bell(Track& tr, double start, double freq, double length, float gain, double tau = 0.35) {
    struct Partial {
        double ratio, level, tau;
    };
    const Partial partials[] = {
        {.ratio = 1, .level = 1, .tau = tau},
        {.ratio = 2.756, .level = 0.35, .tau = tau * 0.4},
        {.ratio = 5.404, .level = 0.12, .tau = tau * 0.15},
    };
    for (const Partial& pt : partials) {
        // each partial only as long as it is heard: 7 time constants take it below -60 dB
        Rotor sine(freq * pt.ratio);
        Strike e(0.002, pt.tau);
        tr.Render(start, std::min(length, 7 * pt.tau), gain * static_cast<float>(pt.level),
                  [&](double) { return sine() * e(); });
    }
}

/// A soft plucked note: triangle and sine, quick decay.
void Pluck(Track& tr, double start, double freq, double length, float gain, double tau = 0.22) {
    double p = 0;
    Rotor sine(freq);
    OnePole lp;
    lp.SetCutoff(3500);
    Strike e(0.004, tau);
    tr.Render(start, length, gain, [&](double) {
        Step(p, freq);
        return lp.Low(0.6 * Triangle(p) + 0.4 * sine()) * e();
    });
}

/// A warm pad chord tone: a sine with a slightly detuned twin (the slow beating is the warmth), a
/// soft octave and a touch of the third harmonic, swelling in.
void Pad(Track& tr, double start, double freq, double length, float gain) {
    Rotor root(freq), twin(freq * 1.004), octave(freq * 2), third(freq * 3);
    Ramp swell(length, 0.35, 0.5);
    tr.Render(start, length, gain, [&](double) {
        return (root() + 0.3 * twin() + 0.25 * octave() + 0.08 * third()) * swell();
    });
}

/// A round bass note: sine with a little triangle for definition on small speakers.
void Bass(Track& tr, double start, double freq, double length, float gain) {
    double p = 0;
    Rotor sine(freq);
    Decay punch(0.12);
    Ramp gate(length, 0.006, 0.05);
    tr.Render(start, length, gain, [&](double) {
        Step(p, freq);
        return (sine() + 0.35 * Triangle(p)) * gate() * (0.7 + 0.3 * punch());
    });
}

/// A filtered saw (bass, stabs, brass): the filter opens on the attack and closes as it decays.
void SawNote(Track& tr, double start, double freq, double length, float gain, double cutoff, double tau,
             double detune = 1.006) {
    double p1 = 0, p2 = 0;
    Svf f;
    Every sweep(16);
    Decay body(tau), close(tau * 0.6);
    Ramp gate(length, 0.004, std::min(0.04, length / 2));
    tr.Render(start, length, gain, [&](double) {
        Step(p1, freq);
        Step(p2, freq * detune);
        const double c = close();
        if (sweep()) f.Set(cutoff * (0.35 + 0.65 * c) + freq, 0.9);
        const double x = 0.5 * (Saw(p1, freq) + Saw(p2, freq * detune));
        return f.Low(x) * gate() * body();
    });
}

/// A lead note with vibrato: square softened by a low-pass.
void Lead(Track& tr, double start, double freq, double length, float gain) {
    double p = 0, vib = 0;
    OnePole lp;
    lp.SetCutoff(2800);
    tr.Render(start, length, gain, [&](double t) {
        Step(vib, 5.5);
        const double depth = std::min(1.0, t / 0.25) * 0.006;
        const double f = freq * (1 + depth * Sin()(vib));
        Step(p, f);
        return lp.Low(0.6 * Square(p, f) + 0.4 * Sin()(p)) * Gate(t, length, 0.01, 0.06);
    });
}

// ---- drums ----

void Kick(Track& tr, double start, float gain, double tau = 0.22) {
    double p = 0;
    Decay sweep(0.035);
    Strike e(0.001, tau);
    tr.Render(start, std::min(0.45, 5 * tau), gain, [&](double) {
        Step(p, 48 + 110 * sweep());
        return Sin()(p) * e();
    });
}

void Snare(Track& tr, double start, float gain, uint32_t seed) {
    Noise n(seed);
    OnePole hp;
    hp.SetCutoff(900);
    double p = 0;
    Strike rattle(0.001, 0.06), body(0.001, 0.05);
    tr.Render(start, 0.25, gain, [&](double) {
        Step(p, 185);
        return 0.8 * hp.High(n()) * rattle() + 0.5 * Sin()(p) * body();
    });
}

void Clap(Track& tr, double start, float gain, uint32_t seed) {
    Noise n(seed);
    Svf bp;
    bp.Set(1400, 1.4);
    Decay tail(0.07);
    tr.Render(start, 0.25, gain, [&](double t) {
        // three quick bursts, then the tail: hands not quite together
        double e = tail();
        for (double b : {0.0, 0.011, 0.022}) {
            if (t >= b && t < b + 0.008) e = std::max(e, 1 - (t - b) / 0.008);
        }
        return bp.Band(n()) * e;
    });
}

void Hat(Track& tr, double start, float gain, uint32_t seed, double tau = 0.025) {
    Noise n(seed);
    OnePole hp1, hp2;
    hp1.SetCutoff(6000);
    hp2.SetCutoff(8000);
    Strike e(0.0005, tau);
    tr.Render(start, tau * 5, gain, [&](double) { return hp2.High(hp1.High(n())) * e(); });
}

// ---------------------------------------------------------------------------------------------
// Voices: a pulse train through formant filters, for the screams and the sheep.

struct Formants {
    std::array<double, 4> freq;
    std::array<double, 4> width;   // bandwidths, Hz
    std::array<double, 4> gain;
};

Formants Mix(const Formants& a, const Formants& b, double x) {
    Formants m{};
    for (int i = 0; i < 4; ++i) {
        m.freq[i] = a.freq[i] + (b.freq[i] - a.freq[i]) * x;
        m.width[i] = a.width[i] + (b.width[i] - a.width[i]) * x;
        m.gain[i] = a.gain[i] + (b.gain[i] - a.gain[i]) * x;
    }
    return m;
}

/// Renders a voiced sound: `pitch(t)` (Hz), `shape(t)` (formants), `amp(t)`; `breath` mixes noise
/// into the source and `drive` pushes it into a soft saturation (a strained, rough voice).
void Voice(Track& tr, double start, double length, float gain, uint32_t seed,
           const std::function<double(double)>& pitch, const std::function<Formants(double)>& shape,
           const std::function<double(double)>& amp, double breath, double drive) {
    Noise n(seed);
    std::array<Svf, 4> f;
    Formants now = shape(0);
    double p = 0;
    Every reshape(32);
    const double norm = 1 / SoftClip(drive);
    tr.Render(start, length, gain, [&](double t) {
        const double hz = pitch(t);
        Step(p, hz);
        if (reshape()) {
            now = shape(t);
            for (int i = 0; i < 4; ++i) f[i].Set(now.freq[i], now.freq[i] / now.width[i]);
        }
        // a saw is a fair stand-in for the glottis's pulses: every harmonic, falling 6 dB an octave
        const double src = (1 - breath) * Saw(p, hz) + breath * n();
        double y = 0;
        for (int i = 0; i < 4; ++i) y += now.gain[i] * f[i].Band(src);
        return SoftClip(drive * y) * norm * amp(t);
    });
}

// ---------------------------------------------------------------------------------------------
// The effects.

engine::AudioClip Button() {
    Track tr(0.07, false);
    double p = 0;
    Noise n(3);
    Decay drop(0.01);
    Strike tone(0.0008, 0.014), tick(0.0003, 0.0015);
    tr.Render(0, 0.07, 1, [&](double) {
        Step(p, 800 + 700 * drop());
        return Sin()(p) * tone() + 0.4 * n() * tick();
    });
    return std::move(tr).Finish("button", SoundBank::kEffectPeak * 0.8f);
}

engine::AudioClip Coin() {
    Track tr(0.5, false);
    auto note = [&](double start, double length, double freq) {
        double p = 0;
        OnePole lp;
        lp.SetCutoff(5000);
        Decay fade(0.18);
        tr.Render(start, length, 1, [&](double t) {
            Step(p, freq);
            return lp.Low(0.5 * Square(p, freq) + 0.5 * Sin()(p)) * Gate(t, length, 0.002, 0.01) * fade();
        });
    };
    note(0, 0.075, Midi(83));
    note(0.075, 0.42, Midi(88));
    return std::move(tr).Finish("coin", SoundBank::kEffectPeak);
}

engine::AudioClip LevelFinish1() {
    Track tr(1.3, false);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Pluck(tr, 0.1 * i, Midi(notes[i]), 1.3 - 0.1 * i, 1, i == 3 ? 0.45 : 0.25);
    for (int i = 0; i < 4; ++i) Bell(tr, 0.1 * i, Midi(notes[i] + 12), 1.0 - 0.1 * i, 0.25f, 0.3);
    return std::move(tr).Finish("levelFinish1", SoundBank::kEffectPeak);
}

engine::AudioClip LevelFinish2() {
    Track tr(1.8, false);
    // brass fanfare: three pick-up notes, then the chord held
    for (int i = 0; i < 3; ++i) {
        SawNote(tr, 0.14 * i, Midi(67), 0.12, 1, 2500, 0.3);
        SawNote(tr, 0.14 * i, Midi(55), 0.12, 0.5f, 1500, 0.3);
    }
    for (int n : {60, 64, 67, 72}) SawNote(tr, 0.42, Midi(n), 1.35, n == 72 ? 0.9f : 0.6f, 2800, 0.9);
    Kick(tr, 0.42, 0.6f, 0.3);
    Bell(tr, 0.42, Midi(84), 1.2, 0.3f, 0.5);
    return std::move(tr).Finish("levelFinish2", SoundBank::kEffectPeak);
}

engine::AudioClip Explode() {
    Track tr(1.5, false);
    Noise n(11);
    Svf lp;
    double p = 0;
    Every sweep(16);
    Decay close(0.18), sparks(0.5), drop(0.12);
    Strike rumble(0.003, 0.4), body(0.002, 0.3);
    tr.Render(0, 1.5, 1, [&](double) {
        const double c = close();
        if (sweep()) lp.Set(180 + 3800 * c, 0.8);
        // crackle: sparse impulses over the rumble
        const double crackle = (n() > 0.985f ? 1.0 : 0.0) * sparks();
        const double noise = lp.Low(n() + 2 * crackle) * rumble();
        Step(p, 32 + 60 * drop());
        const double thump = Sin()(p) * body();
        return SoftClip(1.6 * (noise + 0.9 * thump));
    });
    return std::move(tr).Finish("explode", SoundBank::kEffectPeak);
}

engine::AudioClip FirstKill() {
    Track tr(1.5, false);
    // a dramatic sting: two short power-chord stabs climbing into a held one, each with a hit
    const std::array<std::array<int, 3>, 2> stabs{{{52, 59, 64}, {55, 62, 67}}};
    for (int i = 0; i < 2; ++i) {
        for (int n : stabs[i]) SawNote(tr, 0.17 * i, Midi(n), 0.15, 0.7f, 2600, 0.2);
        Kick(tr, 0.17 * i, 0.8f);
    }
    for (int n : {57, 64, 69, 76}) SawNote(tr, 0.34, Midi(n), 1.1, 0.6f, 3200, 0.6);
    Kick(tr, 0.34, 1.0f, 0.35);
    Snare(tr, 0.34, 0.6f, 5);
    Bell(tr, 0.34, Midi(88), 1.0, 0.25f, 0.4);
    return std::move(tr).Finish("firstKill", SoundBank::kEffectPeak);
}

engine::AudioClip Bonus() {
    Track tr(0.7, false);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Bell(tr, 0.05 * i, Midi(notes[i]), 0.7 - 0.05 * i, 1, 0.2);
    return std::move(tr).Finish("bonus", SoundBank::kEffectPeak);
}

engine::AudioClip Accelerate() {
    Track tr(0.9, false);
    double p1 = 0, p2 = 0;
    Svf lp, bp;
    Noise n(13);
    Every sweep(16);
    const double climb = std::exp(std::log(4.0) * kDt / 0.9);   // two octaves over the clip
    double f = 110;
    tr.Render(0, 0.9, 1, [&](double t) {
        const double rise = t / 0.9;
        f *= climb;
        Step(p1, f);
        Step(p2, f * 1.01);
        if (sweep()) {
            lp.Set(400 + 3600 * rise, 1.2);
            bp.Set(800 + 4000 * rise, 2);
        }
        const double engine = lp.Low(0.5 * (Saw(p1, f) + Saw(p2, f * 1.01)));
        const double whoosh = bp.Band(n());
        return (engine + 0.6 * whoosh) * Gate(t, 0.9, 0.05, 0.15) * (0.4 + 0.6 * rise);
    });
    return std::move(tr).Finish("accelerate", SoundBank::kEffectPeak);
}

// Vowel "ah" of a man's voice, and its strained version at the top of a scream.
const Formants kMaleAh{{730, 1090, 2440, 3400}, {90, 110, 170, 250}, {1.0, 0.65, 0.35, 0.2}};
const Formants kMaleShout{{850, 1250, 2600, 3500}, {110, 130, 180, 260}, {1.0, 0.75, 0.45, 0.25}};
// A woman's "ah" and the "ee"-ward shriek it slides to.
const Formants kFemaleAh{{950, 1400, 2900, 4000}, {110, 130, 200, 300}, {1.0, 0.7, 0.4, 0.2}};
const Formants kFemaleEe{{1050, 2300, 3200, 4200}, {120, 160, 220, 300}, {1.0, 0.6, 0.5, 0.25}};

engine::AudioClip MaleScream() {
    const double len = 1.1;
    Track tr(len, false);
    Noise jitter(17);
    double wobble = 0;
    auto pitch = [&](double t) {
        // a jump up, a strained hold with vibrato, a falling end
        double f = t < 0.15 ? 170 + (290 - 170) * (t / 0.15) : 290 - 60 * std::max(0.0, (t - 0.7) / 0.4);
        Step(wobble, 6.5);
        return f * (1 + 0.035 * Sin()(wobble) + 0.004 * jitter());
    };
    auto shape = [&](double t) { return Mix(kMaleAh, kMaleShout, std::min(1.0, t / 0.2) * (t < 0.8 ? 1.0 : 0.5)); };
    double rough = 0;
    auto amp = [&](double t) {
        Step(rough, 43);   // roughness: the flutter that makes a scream harsh
        return Gate(t, len, 0.04, 0.3) * (0.8 + 0.2 * Sin()(rough));
    };
    Voice(tr, 0, len, 1, 19, pitch, shape, amp, 0.12, 2.5);
    return std::move(tr).Finish("maleScream", SoundBank::kEffectPeak);
}

engine::AudioClip FemaleScream() {
    const double len = 1.2;
    Track tr(len, false);
    Noise jitter(23);
    double wobble = 0;
    auto pitch = [&](double t) {
        double f = t < 0.12 ? 520 + (1000 - 520) * (t / 0.12) : 1000 - 280 * std::max(0.0, (t - 0.75) / 0.45);
        Step(wobble, 7);
        return f * (1 + 0.04 * Sin()(wobble) + 0.004 * jitter());
    };
    auto shape = [&](double t) { return Mix(kFemaleAh, kFemaleEe, std::clamp((t - 0.1) / 0.3, 0.0, 1.0)); };
    double rough = 0;
    auto amp = [&](double t) {
        Step(rough, 55);
        return Gate(t, len, 0.03, 0.35) * (0.85 + 0.15 * Sin()(rough));
    };
    Voice(tr, 0, len, 1, 29, pitch, shape, amp, 0.1, 2.2);
    return std::move(tr).Finish("famaleScream", SoundBank::kEffectPeak);
}

// The sheep: lips closed ("b"), opening into "aa", drifting to "eh", with the fast quaver of a bleat.
const Formants kLipsClosed{{300, 1000, 2300, 3300}, {80, 150, 200, 300}, {0.6, 0.1, 0.05, 0.02}};
const Formants kSheepAa{{800, 1300, 2600, 3500}, {100, 120, 180, 260}, {1.0, 0.7, 0.35, 0.15}};
const Formants kSheepEh{{600, 1750, 2600, 3500}, {90, 130, 180, 260}, {1.0, 0.6, 0.35, 0.15}};

engine::AudioClip Sheep() {
    const double len = 0.95;
    Track tr(len, false);
    double quaver = 0, quaverAmp = 0;
    auto pitch = [&](double t) {
        Step(quaver, 19);
        return (330 - 50 * t / len) * (1 + 0.03 * Sin()(quaver));
    };
    auto shape = [&](double t) {
        if (t < 0.06) return Mix(kLipsClosed, kSheepAa, t / 0.06);
        return Mix(kSheepAa, kSheepEh, std::clamp((t - 0.35) / 0.5, 0.0, 1.0));
    };
    auto amp = [&](double t) {
        Step(quaverAmp, 19);
        // the tremolo deepens as the bleat goes on
        const double depth = 0.25 + 0.35 * std::min(1.0, t / 0.4);
        return Gate(t, len, 0.05, 0.3) * (1 - depth * (0.5 + 0.5 * Sin()(quaverAmp)));
    };
    Voice(tr, 0, len, 1, 31, pitch, shape, amp, 0.08, 1.6);
    return std::move(tr).Finish("sheep", SoundBank::kEffectPeak);
}

engine::AudioClip GameOver() {
    Track tr(2.2, false);
    // the sad trombone: three steps down, the last held and wobbling
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const double start = 0.38 * i, length = i == 3 ? 1.05 : 0.36;
        double p = 0, vib = 0;
        Svf wah;
        Every sweep(16);
        const double base = Midi(notes[i] - 12);
        tr.Render(start, length, 1, [&](double t) {
            Step(vib, 5);
            const double f = base * (1 + (i == 3 ? 0.02 * std::min(1.0, t / 0.3) * Sin()(vib) : 0));
            Step(p, f);
            if (sweep()) wah.Set(400 + 1400 * std::sin(kPi * std::min(1.0, t / length)), 2.5);
            return wah.Low(Saw(p, f)) * Gate(t, length, 0.02, 0.08);
        });
    }
    return std::move(tr).Finish("gameOver", SoundBank::kEffectPeak);
}

engine::AudioClip Point() {
    Track tr(0.35, false);
    Bell(tr, 0, Midi(93), 0.35, 1, 0.12);
    Bell(tr, 0.04, Midi(100), 0.31, 0.5f, 0.1);
    return std::move(tr).Finish("point", SoundBank::kEffectPeak);
}

engine::AudioClip Hit() {
    Track tr(0.28, false);
    double p = 0;
    Noise n(37);
    OnePole lp;
    lp.SetCutoff(2500);
    Decay drop(0.03);
    Strike thud(0.001, 0.08), crack(0.0005, 0.015);
    tr.Render(0, 0.28, 1, [&](double) {
        Step(p, 55 + 90 * drop());
        return Sin()(p) * thud() + 0.6 * lp.Low(n()) * crack();
    });
    return std::move(tr).Finish("hit", SoundBank::kEffectPeak);
}

engine::AudioClip Warning() {
    Track tr(0.66, false);
    for (int i = 0; i < 4; ++i) {
        const double freq = i % 2 == 0 ? 880 : 660;
        double p = 0;
        OnePole lp;
        lp.SetCutoff(3000);
        tr.Render(0.165 * i, 0.15, 1, [&](double t) {
            Step(p, freq);
            return lp.Low(Square(p, freq)) * Gate(t, 0.15, 0.004, 0.02);
        });
    }
    return std::move(tr).Finish("warning", SoundBank::kEffectPeak * 0.85f);
}

engine::AudioClip Celebrate() {
    Track tr(1.7, false);
    const int run[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) Pluck(tr, 0.07 * i, Midi(run[i]), 0.4, 0.8f, 0.15);
    for (int n : {60, 64, 67, 72}) Pad(tr, 0.38, Midi(n), 1.3, 0.25f);
    for (int n : {72, 76, 79, 84}) Bell(tr, 0.38, Midi(n), 1.3, 0.45f, 0.45);
    Noise pick(41);
    for (int i = 0; i < 9; ++i) {
        // sparkles: high chimes at scattered moments
        const int n = 96 + (static_cast<int>((pick() + 1) * 4) % 8);
        Bell(tr, 0.5 + 0.09 * i, Midi(n), 0.4, 0.18f, 0.1);
    }
    return std::move(tr).Finish("celebrate", SoundBank::kEffectPeak);
}

engine::AudioClip NotEnoughVC() {
    Track tr(0.42, false);
    for (int i = 0; i < 2; ++i) {
        double p1 = 0, p2 = 0;
        OnePole lp;
        lp.SetCutoff(1600);
        tr.Render(0.2 * i, 0.15, 1, [&](double t) {
            Step(p1, 98);
            Step(p2, 104);
            return lp.Low(0.5 * (Square(p1, 98) + Square(p2, 104))) * Gate(t, 0.15, 0.003, 0.02);
        });
    }
    return std::move(tr).Finish("notEnoughVC", SoundBank::kEffectPeak * 0.85f);
}

engine::AudioClip PopUp() {
    Track tr(0.2, false);
    double p = 0;
    tr.Render(0, 0.2, 1, [&](double t) {
        const double f = 350 + 550 * std::min(1.0, t / 0.08);
        Step(p, f);
        return (Sin()(p) + 0.2 * Sin()(2 * p)) * Gate(t, 0.2, 0.005, 0.1);
    });
    return std::move(tr).Finish("popUp", SoundBank::kEffectPeak * 0.85f);
}

engine::AudioClip Unlock() {
    Track tr(0.9, false);
    // the latch, then two rising chimes and a shimmer
    Noise n(43);
    double click = 0;
    Strike latch(0.0003, 0.004);
    tr.Render(0, 0.02, 1, [&](double) {
        Step(click, 3000);
        return (0.6 * n() + 0.5 * Sin()(click)) * latch();
    });
    Bell(tr, 0.05, Midi(79), 0.85, 0.8f, 0.35);
    Bell(tr, 0.17, Midi(86), 0.73, 0.8f, 0.4);
    for (int i = 0; i < 5; ++i) Bell(tr, 0.25 + 0.05 * i, Midi(91 + 2 * i), 0.4, 0.15f, 0.08);
    return std::move(tr).Finish("unlock", SoundBank::kEffectPeak);
}

engine::AudioClip Perfect(int i) {
    // a pentatonic climb: each "perfect" rings a step higher than the last
    static constexpr int kNotes[SoundBank::kPerfectCount] = {84, 86, 88, 91, 93};
    Track tr(0.7, false);
    Bell(tr, 0, Midi(kNotes[i]), 0.7, 1, 0.3);
    Bell(tr, 0.03, Midi(kNotes[i] + 12), 0.67, 0.3f, 0.15);
    return std::move(tr).Finish(SoundBank::PerfectName(i), SoundBank::kEffectPeak);
}

engine::AudioClip Pop() {
    Track tr(0.1, false);
    double p = 0;
    Strike e(0.002, 0.025);
    tr.Render(0, 0.1, 1, [&](double t) {
        Step(p, 500 + 900 * std::min(1.0, t / 0.04));
        return Sin()(p) * e();
    });
    return std::move(tr).Finish("pop", SoundBank::kEffectPeak * 0.8f);
}

engine::AudioClip SizeUp() {
    // the craft swelling: a pair of saws sliding up an octave under an opening filter, then a
    // bright chord struck at the top, one note after another
    Track tr(0.95, false);
    constexpr double kSlide = 0.28;
    double p1 = 0, p2 = 0;
    Svf f;
    Every sweep(16);
    tr.Render(0, kSlide, 0.7f, [&](double t) {
        const double u = t / kSlide;
        const double freq = Midi(55 + 12 * u);
        Step(p1, freq);
        Step(p2, freq * 1.007);
        if (sweep()) f.Set(500 + 3500 * u, 1.2);
        return f.Low(0.5 * (Saw(p1, freq) + Saw(p2, freq * 1.007))) * Gate(t, kSlide, 0.01, 0.05);
    });
    const int chord[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) Bell(tr, kSlide - 0.03 + 0.06 * i, Midi(chord[i]), 0.95, 0.8f - 0.1f * i, 0.18);
    return std::move(tr).Finish("sizeUp", SoundBank::kEffectPeak);
}

// ---------------------------------------------------------------------------------------------
// The music.

/// The menu: 100 bpm, four bars of C – Am – F – G: a soft pad, a round bass, a plucked arpeggio
/// and a light beat. 9.6 s.
engine::AudioClip MenuMusic() {
    constexpr double beat = 60.0 / 100, bar = 4 * beat;
    Track tr(4 * bar, true);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[4] = {48, 45, 41, 43};
    const int arp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    // the drums and the arpeggio's notes recur: each is rendered once and mixed in where it sounds
    Track kick(0.45, false), hat(0.15, false);
    Kick(kick, 0, 1);
    Hat(hat, 0, 1, 101);
    std::array<Track, 2> rims{Track(0.25, false), Track(0.25, false)};
    for (int v = 0; v < 2; ++v) Snare(rims[v], 0, 1, 102 + v);
    std::map<int, Track> plucks;
    auto pluck = [&](int note) -> const Track& {
        auto [it, fresh] = plucks.try_emplace(note, 0.6, false);
        if (fresh) Pluck(it->second, 0, Midi(note), 0.6, 1, 0.25);
        return it->second;
    };
    for (int b = 0; b < 4; ++b) {
        const double t0 = b * bar;
        for (int n : chords[b]) Pad(tr, t0, Midi(n), bar + 0.3, 0.16f);
        Bass(tr, t0, Midi(roots[b]), 1.9 * beat, 0.5f);
        Bass(tr, t0 + 2 * beat, Midi(roots[b]), 1.4 * beat, 0.45f);
        Bass(tr, t0 + 3.5 * beat, Midi(roots[b] + 12), 0.45 * beat, 0.3f);
        for (int e = 0; e < 8; ++e) {
            const int idx = arp[e];
            const int note = idx < 3 ? chords[b][idx] + 12 : chords[b][0] + 24;
            tr.Mix(pluck(note), t0 + e * beat / 2, e % 2 == 0 ? 0.22f : 0.16f);
        }
        for (int q = 0; q < 4; ++q) {
            if (q % 2 == 0) tr.Mix(kick, t0 + q * beat, 0.35f);
            else tr.Mix(rims[static_cast<size_t>(b % 2)], t0 + q * beat, 0.1f);
            tr.Mix(hat, t0 + q * beat + beat / 2, 0.08f);
        }
    }
    return std::move(tr).Finish("menuBG", SoundBank::kMusicPeak);
}

/// The match: 128 bpm, eight bars of Am – F – C – G: four-on-the-floor, claps, sixteenth hats, a
/// pumping octave bass, off-beat chord stabs, and a lead over the second half. 15 s.
engine::AudioClip GameplayMusic() {
    constexpr double beat = 60.0 / 128, bar = 4 * beat;
    Track tr(8 * bar, true);
    const int stabs[4][3] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
    const int roots[4] = {45, 41, 48, 43};
    // every drum, bass note and stab recurs: rendered once each, mixed in where it sounds
    Track kick(0.4, false), openHat(0.25, false);
    Kick(kick, 0, 1, 0.18);
    Hat(openHat, 0, 1, 201, 0.05);
    std::array<Track, 2> claps{Track(0.25, false), Track(0.25, false)};
    std::array<Track, 3> hats{Track(0.1, false), Track(0.1, false), Track(0.1, false)};
    for (int v = 0; v < 2; ++v) Clap(claps[v], 0, 1, 202 + v);
    for (int v = 0; v < 3; ++v) Hat(hats[v], 0, 1, 204 + v, 0.02);
    std::vector<Track> low, high, chord;
    for (int c = 0; c < 4; ++c) {
        low.emplace_back(0.45 * beat, false);
        SawNote(low.back(), 0, Midi(roots[c]), 0.45 * beat, 1, 900, 0.2);
        high.emplace_back(0.4 * beat, false);
        SawNote(high.back(), 0, Midi(roots[c] + 12), 0.4 * beat, 1, 700, 0.15);
        chord.emplace_back(0.3 * beat, false);
        for (int n : stabs[c]) SawNote(chord.back(), 0, Midi(n + 12), 0.3 * beat, 1, 3000, 0.12);
    }
    std::map<int, Track> plucks;
    auto pluck = [&](int note) -> const Track& {
        auto [it, fresh] = plucks.try_emplace(note, 0.3, false);
        if (fresh) Pluck(it->second, 0, Midi(note), 0.3, 1, 0.1);
        return it->second;
    };
    int hatTurn = 0;
    for (int b = 0; b < 8; ++b) {
        const double t0 = b * bar;
        const size_t c = static_cast<size_t>(b % 4);
        for (int q = 0; q < 4; ++q) {
            const double tq = t0 + q * beat;
            tr.Mix(kick, tq, 0.9f);
            if (q % 2 == 1) tr.Mix(claps[static_cast<size_t>(b % 2)], tq, 0.35f);
            for (int s = 0; s < 4; ++s) {
                if (s == 2) tr.Mix(openHat, tq + s * beat / 4, 0.16f);
                else tr.Mix(hats[static_cast<size_t>(hatTurn++ % 3)], tq + s * beat / 4, 0.07f);
            }
            // bass on the off-beat eighths, root then octave: the pump under the kick
            tr.Mix(low[c], tq + beat / 2, 0.55f);
            tr.Mix(high[c], tq, 0.25f);
            tr.Mix(chord[c], tq + beat / 2, 0.13f);
        }
        if (b < 4) {
            // a quiet arpeggio keeps the first half moving
            for (int e = 0; e < 8; ++e) tr.Mix(pluck(stabs[c][e % 3] + 24), t0 + e * beat / 2, 0.08f);
        }
    }
    struct N {
        double beat, length;
        int note;
    };
    const N lead[] = {
        {.beat = 16,   .length = 1,   .note = 76}, {.beat = 17,   .length = 0.5, .note = 74},
        {.beat = 17.5, .length = 0.5, .note = 72}, {.beat = 18,   .length = 1,   .note = 69},
        {.beat = 19,   .length = 0.5, .note = 72}, {.beat = 19.5, .length = 0.5, .note = 74},
        {.beat = 20,   .length = 1.5, .note = 72}, {.beat = 21.5, .length = 0.5, .note = 69},
        {.beat = 22,   .length = 1,   .note = 72}, {.beat = 23,   .length = 1,   .note = 74},
        {.beat = 24,   .length = 1,   .note = 76}, {.beat = 25,   .length = 0.5, .note = 79},
        {.beat = 25.5, .length = 0.5, .note = 76}, {.beat = 26,   .length = 1,   .note = 74},
        {.beat = 27,   .length = 1,   .note = 72}, {.beat = 28,   .length = 1.5, .note = 74},
        {.beat = 29.5, .length = 0.5, .note = 72}, {.beat = 30,   .length = 2,   .note = 71},
    };
    for (const N& n : lead) Lead(tr, n.beat * beat, Midi(n.note), n.length * beat * 0.95, 0.2f);
    return std::move(tr).Finish("gameplayBG", SoundBank::kMusicPeak);
}

}  // namespace

namespace {

/// One clip of the bank: its name, how long it lasts (the length its maker gives its track; a
/// test holds the two together) and its maker.
struct Recipe {
    std::string name;
    double seconds;
    std::function<engine::AudioClip()> make;
};

/// Every clip, in the order of ClipNames.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = [] {
        constexpr double kMenuBar = 4 * 60.0 / 100, kMatchBar = 4 * 60.0 / 128;   // the loops' tempi
        std::vector<Recipe> r{
            {"button", 0.07, Button},          {"coin", 0.5, Coin},
            {"levelFinish1", 1.3, LevelFinish1}, {"levelFinish2", 1.8, LevelFinish2},
            {"explode", 1.5, Explode},         {"firstKill", 1.5, FirstKill},
            {"bonus", 0.7, Bonus},             {"accelerate", 0.9, Accelerate},
            {"gameplayBG", 8 * kMatchBar, GameplayMusic}, {"menuBG", 4 * kMenuBar, MenuMusic},
            {"maleScream", 1.1, MaleScream},   {"famaleScream", 1.2, FemaleScream},
            {"sheep", 0.95, Sheep},            {"gameOver", 2.2, GameOver},
            {"point", 0.35, Point},            {"hit", 0.28, Hit},
            {"warning", 0.66, Warning},        {"celebrate", 1.7, Celebrate},
            {"notEnoughVC", 0.42, NotEnoughVC}, {"popUp", 0.2, PopUp},
            {"unlock", 0.9, Unlock},
        };
        for (int i = 0; i < SoundBank::kPerfectCount; ++i) r.push_back({SoundBank::PerfectName(i), 0.7, [i] { return Perfect(i); }});
        r.push_back({"pop", 0.1, Pop});
        r.push_back({"sizeUp", 0.95, SizeUp});
        return r;
    }();
    return recipes;
}

}  // namespace

std::vector<engine::AudioClip> SoundBank::Build() {
    std::vector<engine::AudioClip> clips;
    clips.reserve(Recipes().size());
    for (const Recipe& r : Recipes()) clips.push_back(r.make());
    return clips;
}

std::size_t SoundBank::Frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

const std::vector<std::string>& SoundBank::ClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Recipe& r : Recipes()) n.push_back(r.name);
        return n;
    }();
    return names;
}

std::string SoundBank::PerfectName(int i) { return "perfect" + std::to_string(i + 1); }

void SoundBank::Register() {
    const auto& names = ClipNames();
    if (std::all_of(names.begin(), names.end(), [](const std::string& n) { return engine::AudioClips::Exists(n); })) return;
    // Registered with their lengths and made when a device first needs their sound: a source's
    // clock needs only the length, so a silent run makes none of them.
    for (const Recipe& r : Recipes()) {
        engine::AudioClips::Register(engine::AudioClip::Later(r.name, kRate, Frames(r.seconds), [make = r.make] {
            return make().samples;
        }));
    }
}
