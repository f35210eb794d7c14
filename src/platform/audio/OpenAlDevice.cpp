#include "platform/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace engine {

struct OpenAlDevice::Local {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    struct Buffer {
        std::shared_ptr<const AudioClip> clip;   // held so the key below stays this clip's address
        ALuint id = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers;

    struct Voice {
        ALuint id = 0;
        const AudioClip* clip = nullptr;   // the clip whose buffer is attached
        bool held = false;                 // paused (or not yet started) because the pitch is ~0
    };
    std::unordered_map<const AudioSource*, Voice> voices;
    int frames = 0;                 // BeforeFrame calls so far
    // Sources the first frame started on clips still to be made: their voices start at the next
    // frame's BeforeFrame, in step with their clocks, so the first frame does not wait for them.
    std::vector<const AudioSource*> waiting;
    bool uploadedAhead = false;     // every registered clip had its buffer at the last look
    bool warnedVoices = false;
    bool warnedBuffers = false;

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.id;
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        const std::vector<int16_t> pcm = clip->ToPcm16();
        if (alGetError() == AL_NO_ERROR) {
            alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                         clip->sampleRate);
        }
        if (alGetError() != AL_NO_ERROR || id == 0) {
            if (id) alDeleteBuffers(1, &id);
            if (!warnedBuffers) Log::Warning("sound: cannot upload clip '" + clip->name + "'; it plays silently");
            warnedBuffers = true;
            return 0;
        }
        buffers[clip.get()] = Buffer{clip, id};
        if (clip->maker) clip->maker->Forget();   // the buffer holds the sound now; the floats would be a second copy
        return id;
    }

    Voice* VoiceFor(const AudioSource& source) {
        if (auto it = voices.find(&source); it != voices.end()) return &it->second;
        alGetError();
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR || id == 0) {
            // OpenAL Soft has a fixed number of voices; the sounds past it play silently.
            if (!warnedVoices) Log::Warning("sound: out of voices; some sounds play silently");
            warnedVoices = true;
            return nullptr;
        }
        return &(voices[&source] = Voice{id, nullptr, false});
    }

    Voice* Find(const AudioSource& source) {
        auto it = voices.find(&source);
        return it == voices.end() ? nullptr : &it->second;
    }
    const Voice* Find(const AudioSource& source) const {
        auto it = voices.find(&source);
        return it == voices.end() ? nullptr : &it->second;
    }

    /// A float property of the source's voice; 0 without one.
    float Get(const AudioSource& source, ALenum property) const {
        const Voice* v = Find(source);
        ALfloat value = 0;
        if (v) alGetSourcef(v->id, property, &value);
        return value;
    }

    static void Apply(const Voice& v, const AudioSource& source) {
        alSourcef(v.id, AL_PITCH, std::max(source.pitch, kMinPitch));
        alSourcef(v.id, AL_GAIN, source.volume > 0 ? source.volume : 0.0f);
        alSourcei(v.id, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    }
    static bool Audible(const AudioSource& source) { return source.pitch > kMinPitch; }
    static ALint State(ALuint id) {
        ALint state = AL_INITIAL;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        return state;
    }
};

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& error) {
    auto local = std::make_unique<Local>();
    local->device = alcOpenDevice(nullptr);
    if (!local->device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    local->context = alcCreateContext(local->device, nullptr);
    if (!local->context || !alcMakeContextCurrent(local->context)) {
        if (local->context) alcDestroyContext(local->context);
        alcCloseDevice(local->device);
        error = "the sound device refused a context";
        return nullptr;
    }
    const ALCchar* name = alcGetString(local->device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("sound: OpenAL output '") + (name ? name : "?") + "'");
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(local)));
}

OpenAlDevice::OpenAlDevice(std::unique_ptr<Local> local) : local_(std::move(local)) {}

OpenAlDevice::~OpenAlDevice() {
    // Voices first: a buffer still attached to a source cannot be deleted.
    for (auto& [source, voice] : local_->voices) {
        alSourceStop(voice.id);
        alDeleteSources(1, &voice.id);
    }
    for (auto& [clip, buffer] : local_->buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(local_->context);
    alcCloseDevice(local_->device);
}

void OpenAlDevice::Play(const AudioSource& source) {
    const std::shared_ptr<const AudioClip>& clip = source.playingClip();
    if (!clip || clip->frames() == 0) {
        Stop(source);
        return;
    }
    if (local_->frames < 2 && clip->maker && !local_->buffers.count(clip.get())) {
        Stop(source);   // a voice it had from before falls silent until its start
        local_->waiting.push_back(&source);
        return;
    }
    StartVoice(source, 0);
}

void OpenAlDevice::StartVoice(const AudioSource& source, double seconds) {
    const std::shared_ptr<const AudioClip>& clip = source.playingClip();
    const ALuint buffer = local_->BufferFor(clip);
    if (!buffer) return;
    Local::Voice* v = local_->VoiceFor(source);
    if (!v) return;
    alSourceStop(v->id);   // a buffer can only be swapped on a stopped voice; a restart begins here too
    if (v->clip != clip.get()) {
        alSourcei(v->id, AL_BUFFER, static_cast<ALint>(buffer));
        v->clip = clip.get();
    }
    alSourceRewind(v->id);
    if (seconds > 0) alSourcef(v->id, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
    Local::Apply(*v, source);
    v->held = !Local::Audible(source);
    if (!v->held) alSourcePlay(v->id);
}

void OpenAlDevice::Stop(const AudioSource& source) {
    auto& waiting = local_->waiting;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), &source), waiting.end());
    if (Local::Voice* v = local_->Find(source)) {
        alSourceStop(v->id);
        v->held = false;
    }
}

void OpenAlDevice::Update(const AudioSource& source) {
    Local::Voice* v = local_->Find(source);
    if (!v) return;
    Local::Apply(*v, source);
    const ALint state = Local::State(v->id);
    if (!Local::Audible(source)) {
        if (state == AL_PLAYING) {
            alSourcePause(v->id);
            v->held = true;
        }
    } else if (v->held) {
        // Only a voice this device held resumes: one that ran to its end stays stopped rather than
        // starting over from the beginning.
        if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(v->id);
        v->held = false;
    }
}

void OpenAlDevice::Release(const AudioSource& source) {
    auto& waiting = local_->waiting;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), &source), waiting.end());
    auto it = local_->voices.find(&source);
    if (it == local_->voices.end()) return;
    alSourceStop(it->second.id);
    alDeleteSources(1, &it->second.id);
    local_->voices.erase(it);
}

void OpenAlDevice::BeforeFrame(float seconds) {
    // The first frame shows as soon as it can: the clips it started are made now, and their voices
    // start where their sources' clocks will stand once this frame has advanced them.
    if (++local_->frames < 2) return;
    const std::vector<const AudioSource*> waiting = std::move(local_->waiting);
    local_->waiting.clear();
    for (const AudioSource* source : waiting) {
        const double length = source->playingClip() ? source->playingClip()->length() : 0;
        if (!source->isPlaying() || length <= 0) continue;
        const float pitch = source->pitch > 0 ? std::min(source->pitch, 100.0f) : 0.0f;   // as the source reads it
        double at = source->time() + seconds * pitch;
        if (at >= length) {
            if (!source->loop) continue;   // over before it could be heard; the source stops it this frame
            at = std::fmod(at, length);
        }
        StartVoice(*source, at);
    }
    if (!waiting.empty() || local_->uploadedAhead) return;   // one clip made in a frame is enough
    for (const std::string& name : AudioClips::Names()) {
        std::shared_ptr<const AudioClip> clip = AudioClips::Find(name);
        if (clip && clip->frames() > 0 && !local_->buffers.count(clip.get())) {
            // One a frame. A clip the device refuses is not tried again every frame: what is left
            // is uploaded as it plays.
            local_->uploadedAhead = local_->BufferFor(clip) == 0;
            return;
        }
    }
    local_->uploadedAhead = true;
}

int OpenAlDevice::voiceCount() const { return static_cast<int>(local_->voices.size()); }

int OpenAlDevice::bufferCount() const { return static_cast<int>(local_->buffers.size()); }

OpenAlDevice::VoiceState OpenAlDevice::StateOf(const AudioSource& source) const {
    const Local::Voice* v = local_->Find(source);
    if (!v) return VoiceState::None;
    switch (Local::State(v->id)) {
        case AL_PLAYING: return VoiceState::Playing;
        case AL_PAUSED: return VoiceState::Paused;
        case AL_STOPPED: return VoiceState::Stopped;
        default: return VoiceState::Initial;
    }
}

float OpenAlDevice::PitchOf(const AudioSource& source) const { return local_->Get(source, AL_PITCH); }

float OpenAlDevice::GainOf(const AudioSource& source) const { return local_->Get(source, AL_GAIN); }

float OpenAlDevice::SecondsOf(const AudioSource& source) const { return local_->Get(source, AL_SEC_OFFSET); }

}  // namespace engine
