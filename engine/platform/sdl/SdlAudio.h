// Plays the game's sound clips through one SDL audio device: every registered
// WAV file is loaded once, converted to the device's format, and mixed with the
// other clips still sounding in the device's callback. When no device opens
// (no sound hardware, a dummy driver that refuses), plays are accepted and
// nothing is heard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class SoundClips;

class SdlAudio {
public:
    struct Format {
        int frequency = 44100;
        int channels = 2;
    };
    // Clips sounding at once; a play beyond this replaces the oldest.
    static constexpr std::size_t MAX_VOICES = 16;

    // Opens the default output device (16-bit samples); when none can be
    // opened, one info line says so and nothing will play.
    SdlAudio();
    // No device: the owner calls `mix` itself (tests, mixing to a file).
    explicit SdlAudio(Format format);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // What the game's start-up calls once the clips are registered: opens the
    // device, loads every clip that has a file, and becomes the clips' player.
    // The player holds the audio, so it lives as long as the clips do; the
    // result is only for looking at it.
    static std::shared_ptr<SdlAudio> install(SoundClips& clips);

    // A device is open, or this is a mixer without one: plays start voices.
    bool hasOutput() const { return output_; }
    bool hasDevice() const { return device_ != 0; }
    Format format() const { return format_; }

    // Reads a WAV file for `name`, converted to the output format; false (and a
    // warning) when the file cannot be read or converted.
    bool load(const std::string& name, const std::string& path);
    // Loads every clip of `clips` that has a file, once.
    void loadAll(const SoundClips& clips);
    bool loaded(std::string_view name) const { return clips_.find(std::string(name)) != clips_.end(); }
    // Frames (one sample per channel) of a loaded clip; 0 when not loaded.
    std::size_t frames(std::string_view name) const;

    // Starts a voice of a loaded clip at `volume` (0 to 1); false when there is
    // no output or no such clip.
    bool play(std::string_view name, float volume = 1.0f);
    std::size_t voices() const;

    // Adds the sounding voices into `frames` frames of interleaved samples
    // (silence first), then drops the voices that have ended. The device's
    // callback calls it with the device locked.
    void mix(std::int16_t* out, int frames);

private:
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;
    struct Voice {
        Samples samples;
        std::size_t position = 0;  // next sample
        int gain = 256;            // volume in 1/256
    };

    static void callback(void* self, std::uint8_t* stream, int length);
    void lock() const;
    void unlock() const;

    Format format_;
    bool output_ = false;
    bool initialisedAudio_ = false;
    std::uint32_t device_ = 0;
    std::unordered_map<std::string, Samples> clips_;
    std::unordered_set<std::string> tried_;  // files read once, loaded or not
    std::vector<Voice> voices_;             // shared with the callback: under the device lock
};

}  // namespace engine
