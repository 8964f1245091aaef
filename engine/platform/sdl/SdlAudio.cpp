/*
 * Turns sound files into 16-bit samples in the output's format and sums the ones being played into
 * one stream. Clips are converted and kept on the caller's side, while play appends a voice that
 * points into a clip's samples, and the device's callback runs mix to advance the voices and drop
 * finished ones. The voice list is the state both threads change, so play and voices take the
 * device lock. The format must be settled before a clip is loaded, since conversion and frame
 * counts depend on it.
 */
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "engine/core/SoundClips.h"

namespace engine {

namespace {

// Samples per channel the device asks for at a time: about 23 ms at 44.1 kHz,
// short enough that a chip sounds with its tap.
constexpr Uint16 DEVICE_BUFFER_FRAMES = 1024;

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        base::Log::info(std::string("SdlAudio :: no sound: ") + SDL_GetError());
        return;
    }
    // Set once the subsystem is up, so the destructor gives back just what this object started.
    initialisedAudio_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = format_.frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(format_.channels);
    wanted.samples = DEVICE_BUFFER_FRAMES;
    wanted.callback = &SdlAudio::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The samples stay 16-bit (SDL converts if the hardware wants otherwise);
    // the rate and the channels are the device's, and the clips are converted to them.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        base::Log::info(std::string("SdlAudio :: no sound device: ") + SDL_GetError());
        // The subsystem is released here at once, and clearing the flag keeps the destructor from
        // releasing it a second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialisedAudio_ = false;
        return;
    }
    // SDL opens a device paused, so the callback cannot run before format_ holds the obtained
    // values it divides by.
    format_ = Format{obtained.freq, obtained.channels};
    output_ = true;
    SDL_PauseAudioDevice(device_, 0);
}

// device_ stays 0 here, which turns lock and unlock into no-ops. A format with a zero or negative
// rate or channel count leaves the output off, and play then returns false.
SdlAudio::SdlAudio(Format format) : format_(format), output_(format.frequency > 0 && format.channels > 0) {}

SdlAudio::~SdlAudio() {
    // Closing waits for a running callback, so no voice is touched afterwards.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialisedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SdlAudio> SdlAudio::install(SoundClips& clips) {
    auto audio = std::make_shared<SdlAudio>();
    if (audio->hasOutput()) audio->loadAll(clips);
    // The player captures the clips by reference and the audio by shared ownership, so the audio
    // stays alive for as long as the player is kept.
    clips.setPlayer([audio, &clips](const std::string& name, float volume) {
        // Without output the late read is skipped too, so no file is opened for a sound nobody can
        // hear.
        if (!audio->hasOutput()) return;
        // A clip registered after start-up is read at its first play.
        if (!audio->loaded(name) && !audio->tried_.contains(name)) {
            auto it = clips.clips().find(name);
            if (it != clips.clips().end() && !it->second.empty()) audio->load(name, it->second);
        }
        audio->play(name, volume);
    });
    return audio;
}

bool SdlAudio::load(const std::string& name, const std::string& path) {
    // Marked before the read, so a file that fails is not read again at every play. Calling load
    // directly ignores this mark and replaces the stored clip on success.
    tried_.insert(name);
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) {
        base::Log::warning("SdlAudio :: cannot read the sound " + path + ": " + SDL_GetError());
        return false;
    }
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                                        static_cast<Uint8>(format_.channels), format_.frequency);
    if (built < 0) {
        base::Log::warning("SdlAudio :: cannot convert the sound " + path + ": " + SDL_GetError());
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate result:
    // len_mult times the file's bytes.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    std::size_t bytes = length;
    // A result of 0 means the file already has the output format, and its bytes are taken as they
    // are.
    if (built == 1) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            base::Log::warning("SdlAudio :: cannot convert the sound " + path + ": " + SDL_GetError());
            return false;
        }
        bytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    // Whole frames only, so every voice ends on a frame boundary.
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(format_.channels);
    // Ten bytes of stereo hold 10 / 4 = 2 whole frames, so 4 samples are kept and the last 2 bytes
    // dropped.
    auto samples = std::make_shared<std::vector<std::int16_t>>(bytes / frameBytes * format_.channels);
    std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(std::int16_t));
    clips_[name] = std::move(samples);
    return true;
}

void SdlAudio::loadAll(const SoundClips& clips) {
    for (const auto& [name, path] : clips.clips())
        if (!path.empty() && !tried_.contains(name)) load(name, path);
}

std::size_t SdlAudio::frames(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? 0 : it->second->size() / static_cast<std::size_t>(format_.channels);
}

bool SdlAudio::play(std::string_view name, float volume) {
    if (!output_) return false;
    auto it = clips_.find(std::string(name));
    if (it == clips_.end() || it->second->empty()) return false;
    // The voice shares ownership of the samples, so it can finish even if the clip is loaded again
    // under the same name. A volume of 0.5 becomes a gain of 128, and values outside 0 to 1 are
    // clamped.
    Voice voice{it->second, 0, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 256))};
    lock();
    // New voices go to the back and mix keeps their order, so the front one is the oldest.
    if (voices_.size() >= MAX_VOICES) voices_.erase(voices_.begin());
    voices_.push_back(std::move(voice));
    unlock();
    return true;
}

std::size_t SdlAudio::voices() const {
    lock();
    const std::size_t count = voices_.size();
    unlock();
    return count;
}

void SdlAudio::mix(std::int16_t* out, int frames) {
    const std::size_t count = static_cast<std::size_t>(std::max(frames, 0)) * static_cast<std::size_t>(format_.channels);
    std::fill(out, out + count, std::int16_t{0});
    if (voices_.empty()) return;
    for (std::size_t i = 0; i < count; ++i) {
        int sum = 0;
        for (const Voice& voice : voices_) {
            const std::size_t at = voice.position + i;
            // At gain 128 a sample of 20000 adds 10000. A voice past its end adds nothing for the
            // rest of the block.
            if (at < voice.samples->size()) sum += ((*voice.samples)[at] * voice.gain) / 256;
        }
        // The sum is kept in an int and limited once at the end: two samples of 20000 at full gain
        // make 40000, written as 32767 instead of wrapping to a negative value.
        out[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    }
    // Positions count samples, not frames, so 1024 stereo frames move a voice on by 2048.
    for (Voice& voice : voices_) voice.position += count;
    std::erase_if(voices_, [](const Voice& voice) { return voice.position >= voice.samples->size(); });
}

void SdlAudio::callback(void* self, std::uint8_t* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    std::memset(stream, 0, static_cast<std::size_t>(length));  // SDL hands the buffer over unfilled
    const int frameBytes = static_cast<int>(sizeof(std::int16_t)) * audio->format_.channels;
    // SDL gives the length in bytes: 4096 bytes of 16-bit stereo are 1024 frames.
    audio->mix(reinterpret_cast<std::int16_t*>(stream), length / frameBytes);
}

void SdlAudio::lock() const {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudio::unlock() const {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

}  // namespace engine
