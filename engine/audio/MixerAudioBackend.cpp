/*
 * Plays clips on SDL2_mixer channels. Play fetches the clip in the device's format from a cache,
 * takes an idle channel and returns an id made of the channel number and a serial; later calls
 * find the channel through ChannelOf, which turns away outdated ids. Each entry of channels_
 * mirrors a mixer channel and holds its clip, which keeps the samples and their converted copy
 * alive while they sound. Update releases finished channels and unused copies, so it has to be
 * called regularly.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

bool g_open = false;  // SDL2_mixer has one device per process

// Maps 0 … 1 to the mixer's 0 … 128, so 0.5 becomes 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// A clip in the device's format at one pitch step. The chunk points into `pcm` (or straight
// into the clip's samples when they are already in the device's format) and is ours (never
// Mix_FreeChunk'd); entries live behind unique_ptr so playing channels never see them move.
struct MixerAudioBackend::Converted {
    // Weak, so the cache does not keep a clip alive; Update drops the entry once the clip is gone.
    std::weak_ptr<const AudioClip> clip;
    const AudioClip* key = nullptr;
    int pitchStep = 100;  // the pitch in hundredths
    std::vector<Uint8> pcm;
    Mix_Chunk chunk{};
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) { return Open(Settings{}, error); }

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const Settings& settings, std::string& error) {
    if (g_open) {
        error = "audio: the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio: SDL cannot start: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(settings.frequency, AUDIO_S16SYS, settings.channels, settings.chunkSize) != 0) {
        error = std::string("audio: the mixer cannot open the device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another rate or channel count than was asked for, so conversion goes
    // by what the mixer reports.
    Mix_QuerySpec(&frequency, &format, &channels);
    backend->frequency_ = frequency;
    backend->outputChannels_ = channels;
    backend->format_ = format;
    // A channel number must fit in the low byte of a voice id, which this limit ensures.
    backend->maxChannels_ = std::clamp(settings.maxChannels, 1, 255);
    const int initial = std::clamp(settings.mixChannels, 1, backend->maxChannels_);
    backend->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(initial)));
    g_open = true;
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playing channels read from cache_ and from the clips held in channels_, and those members
    // are destroyed after this body, so the sound has to end first.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

MixerAudioBackend::Converted* MixerAudioBackend::ConvertedFor(const std::shared_ptr<const AudioClip>& clip, int pitchStep) {
    // The address alone is not enough: a new clip may be allocated where a dead one was. Locking
    // the weak pointer tells them apart.
    for (auto& c : cache_)
        if (c->key == clip.get() && c->pitchStep == pitchStep && c->clip.lock() == clip) return c.get();

    auto entry = std::make_unique<Converted>();
    entry->clip = clip;
    entry->key = clip.get();
    entry->pitchStep = pitchStep;
    const auto& data = clip->data();
    // Played faster, the clip's samples stand for a higher rate: SDL's resampler does the rest.
    const int sourceRate = clip->frequency() * pitchStep / 100;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The chunk then points into the clip itself, which stays valid because the playing channel
    // holds the clip.
    if (sourceRate == frequency_ && clip->channels() == outputChannels_ && format_ == AUDIO_S16SYS) {
        // The music is stored as the device plays it: no second copy of a minute of sound.
        samples = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(data.data()));
        length = static_cast<Uint32>(data.size() * sizeof(std::int16_t));
    } else {
        const int bytes = static_cast<int>(data.size() * sizeof(std::int16_t));
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), sourceRate, format_,
                                                     static_cast<Uint8>(outputChannels_), frequency_);
        // Flushing makes the stream give up the samples its resampler holds back; without it the
        // end of the clip would be missing.
        bool ok = stream && (bytes == 0 || SDL_AudioStreamPut(stream, data.data(), bytes) == 0) &&
                  SDL_AudioStreamFlush(stream) == 0;
        if (ok) {
            entry->pcm.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
            const int got = SDL_AudioStreamGet(stream, entry->pcm.data(), static_cast<int>(entry->pcm.size()));
            ok = got >= 0;
            if (ok) entry->pcm.resize(static_cast<std::size_t>(got));
        }
        if (stream) SDL_FreeAudioStream(stream);
        if (!ok) {
            Log::Warning("audio: clip '" + clip->name() + "' cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        // Taken after the last resize, which could have moved the buffer.
        samples = entry->pcm.data();
        length = static_cast<Uint32>(entry->pcm.size());
    }
    // Marks the buffer as not the mixer's to free.
    entry->chunk.allocated = 0;
    entry->chunk.abuf = samples;
    entry->chunk.alen = length;
    entry->chunk.volume = MIX_MAX_VOLUME;
    cache_.push_back(std::move(entry));
    return cache_.back().get();
}

int MixerAudioBackend::FreeChannel() {
    // A paused channel still counts as playing here, so it is not given away.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    const int size = static_cast<int>(channels_.size());
    if (size >= maxChannels_) return -1;
    // Doubles up to the limit: 16 channels become 32, and with a limit of 40 then 40. The first
    // new channel has the old size as its index.
    const int grown = Mix_AllocateChannels(std::min(maxChannels_, size * 2));
    channels_.resize(static_cast<std::size_t>(grown));
    return grown > size ? size : -1;
}

// The whole id is compared, not just the channel: once channel 3 has gone from voice 0x503 to
// 0x903, calls with 0x503 find nothing.
int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    const int ch = static_cast<int>(voice & 0xFFu);
    if (voice == 0 || ch >= static_cast<int>(channels_.size()) || channels_[ch].voice != voice) return -1;
    return ch;
}

VoiceId MixerAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                                const VoiceStart& start) {
    // Asking for the samples decodes a clip that is still encoded, so a first play without Prepare
    // can take noticeably longer.
    if (!clip || clip->data().empty()) return 0;
    // Rounding to hundredths bounds the cache: jitter between 0.95 and 1.05 needs at most 11
    // converted copies of a clip.
    const int pitchStep = static_cast<int>(std::lround(std::clamp(start.pitch, 0.25f, 4.0f) * 100.0f));
    Converted* converted = ConvertedFor(clip, pitchStep);
    if (!converted || converted->chunk.alen == 0) return 0;
    const int ch = FreeChannel();
    if (ch < 0) {
        if (!warnedFull_) Log::Warning("audio: every mixer channel is busy; sounds are being dropped");
        warnedFull_ = true;
        return 0;
    }
    // Set before the start, as the channel still has its previous sound's volume and the audio
    // thread may mix it straight away.
    Mix_Volume(ch, MixVolume(volume));
    const int fadeMs = static_cast<int>(std::lround(std::max(0.0f, start.fadeIn) * 1000.0f));
    const int played = fadeMs > 0 ? Mix_FadeInChannel(ch, &converted->chunk, loop ? -1 : 0, fadeMs)
                                  : Mix_PlayChannel(ch, &converted->chunk, loop ? -1 : 0);
    if (played < 0) return 0;
    // The channel's own paused flag stays false, so SetAllPaused(false) will start it.
    if (allPaused_) Mix_Pause(ch);
    // The low byte names the channel; the rest tells successive voices on it apart.
    serial_ = (serial_ + 1) & 0xFFFFFFu;
    // Serial 0 is skipped because on channel 0 it would make the id 0, which means no voice.
    if (serial_ == 0) serial_ = 1;
    // Serial 5 on channel 3 gives 0x503.
    const VoiceId id = (serial_ << 8) | static_cast<VoiceId>(ch);
    channels_[ch] = {id, clip, false};
    return id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    // Lets go of the clip, so it must follow the halt: the channel may hold the last reference to
    // the samples being played.
    channels_[ch] = {};
}

void MixerAudioBackend::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (clip) clip->Prefetch();
}

void MixerAudioBackend::FadeOut(VoiceId voice, float seconds) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    // 0.25 s becomes 250 ms. A fade that rounds to 0 ms, or that the mixer can apply to no
    // channel, turns into a halt.
    const int ms = static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000.0f));
    // The channel stays taken (and its clip alive) until the fade ends and Update frees it;
    // the voice id no longer names it.
    if (ms <= 0 || Mix_FadeOutChannel(ch, ms) == 0) Mix_HaltChannel(ch);
    channels_[ch].voice = 0;
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    // Recorded even during a global pause: a voice resumed then stays silent until
    // SetAllPaused(false), which goes by this flag.
    channels_[ch].paused = paused;
    if (paused) Mix_Pause(ch);
    else if (!allPaused_) Mix_Resume(ch);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch);
}

void MixerAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

void MixerAudioBackend::SetAllPaused(bool paused) {
    if (paused == allPaused_) return;
    allPaused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    // Channels are resumed one by one, since resuming them all would also start voices that were
    // paused on their own.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].paused) Mix_Resume(static_cast<int>(i));
}

// A channel fading out has voice 0 but still holds its clip, so it counts as busy.
int MixerAudioBackend::busyChannelCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [](const Channel& c) { return c.voice != 0 || c.clip; }));
}

void MixerAudioBackend::Update() {
    // Done before the cache is swept, so a clip last held by a finished channel loses its
    // converted copy in the same call.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if ((channels_[i].voice != 0 || channels_[i].clip) && !Mix_Playing(static_cast<int>(i))) channels_[i] = {};
    // A clip nobody holds any more is playing nowhere (channels hold theirs), so its
    // converted copy can go.
    std::erase_if(cache_, [](const std::unique_ptr<Converted>& c) { return c->clip.expired(); });
}

}  // namespace engine
