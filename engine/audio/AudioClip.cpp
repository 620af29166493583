/*
 * Builds immutable, shared sound clips of 16-bit samples from memory, WAV files or Ogg Vorbis
 * files. WAV and in-memory samples are ready at creation, whereas an Ogg file is only probed for
 * its format and length and keeps its encoded bytes. Those are decoded once, by the first call to
 * data() or by the background task that Prefetch starts, and are then released. A damaged Ogg
 * stream can therefore load and fail only later, where it turns into silence of the promised
 * length.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

// The error text in CheckFormat spells this limit out as 8, so the two must change together.
constexpr int kMaxChannels = 8;

// Channels are checked first because the last test divides by them. A count of zero passes, so an
// empty clip is allowed.
bool CheckFormat(const std::string& name, std::size_t count, int channels, int frequency, std::string& error) {
    const std::string where = "audio clip '" + name + "': ";
    if (channels < 1 || channels > kMaxChannels) {
        error = where + "channel count " + std::to_string(channels) + " is not 1 to 8";
        return false;
    }
    if (frequency <= 0) {
        error = where + "sample rate " + std::to_string(frequency) + " is not positive";
        return false;
    }
    if (count % static_cast<std::size_t>(channels) != 0) {
        error = where + "the sample count is not a multiple of the channel count";
        return false;
    }
    return true;
}

bool ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    // One read of the whole file: a clip is hundreds of kilobytes, and byte by byte through the
    // stream's iterator was a large part of loading the game's sounds.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // The stream was opened at its end, so the position is the file size. An empty file reads
    // successfully as zero bytes and is turned down later by LoadFile's signature test.
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

// WAV in any format SDL reads, converted to 16-bit at the file's own rate and channels.
bool DecodeWav(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& out, int& channels, int& rate,
               std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close rw itself, on failure too, so it must not be closed again
    // here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        why = SDL_GetError();
        return false;
    }
    channels = spec.channels;
    rate = spec.freq;
    bool ok = true;
    if (spec.format == AUDIO_S16SYS) {
        // The division drops an odd trailing byte that would be half a sample.
        out.resize(length / sizeof(std::int16_t));
        // An empty data chunk leaves nothing to copy, and no buffer to copy into.
        if (!out.empty()) std::memcpy(out.data(), buffer, out.size() * sizeof(std::int16_t));
    } else {
        // Only the sample format changes, since channels and rate are the same on both sides: 1000
        // bytes of 8-bit audio become 1000 samples in 2000 bytes.
        SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                                                     spec.freq);
        // The flush makes the stream hand over input it may still be holding back; without it the
        // end of the sound could be missing.
        ok = stream && SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 &&
             SDL_AudioStreamFlush(stream) == 0;
        if (ok) {
            out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(std::int16_t));
            const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(std::int16_t)));
            ok = got >= 0;
            if (ok) out.resize(static_cast<std::size_t>(got) / sizeof(std::int16_t));
        }
        // The message is fetched before the cleanup calls, which could replace SDL's last error.
        if (!ok) why = SDL_GetError();
        if (stream) SDL_FreeAudioStream(stream);
    }
    SDL_FreeWAV(buffer);
    return ok;
}

// The stream's format and length from its headers, without decoding it.
bool ProbeOgg(const std::vector<std::uint8_t>& bytes, int& channels, int& rate, int& frames, std::string& why) {
    int status = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &status, nullptr);
    if (!v) {
        why = "not a valid Ogg Vorbis stream";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    channels = info.channels;
    rate = static_cast<int>(info.sample_rate);
    const unsigned length = stb_vorbis_stream_length_in_samples(v);
    stb_vorbis_close(v);
    // Limits frames times channels to what an int can hold: a stereo stream may have at most
    // 1073741823 frames. The stream is already closed, so both returns leave nothing open.
    if (length == 0 || length > static_cast<unsigned>(std::numeric_limits<int>::max() / std::max(1, channels))) {
        why = "the Ogg Vorbis stream has no length";
        return false;
    }
    frames = static_cast<int>(length);
    return true;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int channels,
                                                   int frequency, std::string& error) {
    if (!CheckFormat(name, samples.size(), channels, frequency, error)) return nullptr;
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<const AudioClip> AudioClip::CreateFromFloat(std::string name, std::span<const float> samples,
                                                            int channels, int frequency, std::string& error) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence, because clamp would let a NaN through to lround,
        // whose result for it is unspecified.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends symmetric: 1 gives 32767, -1 gives -32767, and 0.5
        // gives 16383.5, which rounds to 16384.
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return Create(std::move(name), std::move(pcm), channels, frequency, error);
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::filesystem::path& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadAll(path, bytes)) {
        error = "audio file '" + path.string() + "': cannot be read";
        return nullptr;
    }
    std::vector<std::int16_t> pcm;
    int channels = 0, rate = 0, frames = 0;
    std::string why;
    // The first four bytes decide the format, so the file's extension plays no part.
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) ok = DecodeWav(bytes, pcm, channels, rate, why);
    else if (ogg) ok = ProbeOgg(bytes, channels, rate, frames, why);
    else why = "neither a WAV nor an Ogg Vorbis file";
    if (!ok) {
        error = "audio file '" + path.string() + "': " + why;
        return nullptr;
    }
    if (!ogg) return Create(path.stem().string(), std::move(pcm), channels, rate, error);
    // No samples exist yet for an Ogg file, so the format check works on the count its header
    // promises.
    if (!CheckFormat(path.stem().string(), static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), channels, rate, error))
        return nullptr;
    return std::shared_ptr<const AudioClip>(new AudioClip(path.stem().string(), std::move(bytes), channels, rate, frames));
}

bool AudioClip::decoded() const {
    std::lock_guard lock(prefetchMutex_);
    // Asks the future without waiting. While a prefetch exists encoded_ is not looked at, because
    // the worker empties it when it finishes.
    if (prefetch_.valid()) return prefetch_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return encoded_.empty();
}

void AudioClip::Prefetch() const {
#ifdef __EMSCRIPTEN__
    // No threads in the web version: the clip decodes when it first plays.
    return;
#endif
    std::lock_guard lock(prefetchMutex_);
    // Nothing to do when a prefetch was already started, or when the clip has no encoded bytes
    // left or never had them.
    if (prefetch_.valid() || encoded_.empty()) return;
    // The future has to be kept: one from std::async waits for its task when destroyed, so
    // discarding it would make this call block until the decoding is done.
    prefetch_ = std::async(std::launch::async, [this] { data(); });
}

const std::vector<std::int16_t>& AudioClip::data() const {
    // A caller that arrives during a prefetch waits here for that decode instead of starting a
    // second one. Clips without encoded bytes pass straight through.
    std::call_once(decodeOnce_, [this] { Decode(); });
    return data_;
}

void AudioClip::Decode() const {
    if (encoded_.empty()) return;
    short* decoded = nullptr;
    int channels = 0, rate = 0;
    const int frames = stb_vorbis_decode_memory(encoded_.data(), static_cast<int>(encoded_.size()), &channels, &rate, &decoded);
    const auto count = static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_);
    // A different channel count is refused as well, since the samples are interleaved and would
    // land in the wrong channels.
    if (frames < 0 || !decoded || channels != channels_) {
        Log::Warning("audio clip '" + name_ + "': the Ogg Vorbis stream does not decode; it plays as silence");
        data_.assign(count, 0);
    } else {
        // The length the header promised, whatever the last page says.
        data_.assign(count, 0);
        // With 1000 stereo frames promised, 990 decoded ones fill 1980 of the 2000 samples and the
        // last 20 stay zero; 1010 decoded ones are cut at 2000.
        std::copy_n(decoded, std::min(count, static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels)), data_.begin());
    }
    // stb_vorbis allocates this buffer with malloc, and freeing a null pointer after a failed
    // decode does nothing.
    std::free(decoded);
    // Swapping with a temporary gives the memory back, which clear() would not. The empty vector
    // is also how decoded() recognises a finished clip when there was no prefetch.
    std::vector<std::uint8_t>().swap(encoded_);
}

}  // namespace engine
