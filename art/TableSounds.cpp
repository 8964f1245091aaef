/*
 * Mixes each clip as a sum of floating-point layers and turns it into a WAV file. synthesise picks
 * a recipe by name and adds tones and noise bursts to a Clip, whose pcm() levels and fades the sum
 * into 16-bit samples. wavFile puts a 44-byte header in front of them, and registerClips runs that
 * path for each name in clipNames(). Layers only add to the buffer, so they may overlap freely.
 */
#include "art/TableSounds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "base/Log.h"
#include "engine/core/SoundClips.h"

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;

// The clips' own noise, so that making sounds never draws from the game's
// shared generator (the shoe and the table's choices depend on its sequence).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {
        // Unsigned arithmetic wraps at 2^32, which serves as the generator's modulus; overflow in
        // a signed type would be undefined.
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat in short cycles, so they are shifted out. The 24
        // bits left, divided by 2^23, run from -1 to just under 1.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t state_;
};

// A mono buffer of fixed length that starts silent. The running sum may go past 1.0, because the
// level is only settled in pcm().
class Clip {
public:
    explicit Clip(double seconds) : samples_(static_cast<std::size_t>(seconds * TableSounds::SAMPLE_RATE), 0.0) {}

    // A decaying tone, starting at `at` seconds.
    void tone(double at, double seconds, double frequency, double volume, double decay, double glide = 0) {
        forRange(at, seconds, [&](double t, double& s) {
            // The glide is multiplied by t again inside the sine, so the pitch moves by twice the
            // glide each second. The slam's 90 Hz with a glide of -120 ends at 90 - 2 * 120 * 0.3
            // = 18 Hz.
            const double f = frequency + glide * t;
            s += volume * std::exp(-decay * t) * std::sin(TWO_PI * f * t) * attack(t);
        });
    }
    // A burst of noise through a one-pole low-pass (alpha near 1 keeps highs).
    void noise(double at, double seconds, double volume, double decay, double alpha, std::uint32_t seed) {
        Noise random(seed);
        double low = 0;
        forRange(at, seconds, [&](double t, double& s) {
            // The filter carries `low` from one sample to the next, so it needs forRange to visit
            // them in rising order. An alpha of 0.2 moves a fifth of the way to each new value,
            // which dulls the noise.
            low += alpha * (random.next() - low);
            s += volume * std::exp(-decay * t) * low * attack(t);
        });
    }
    // A chip knocking on chips: two bright partials and a touch of noise.
    void click(double at, double volume, std::uint32_t seed) {
        // The decays are steep enough for the short lengths: at 70, about 1.5% of the level is
        // left after 0.06 s, so cutting the tone there leaves little step.
        tone(at, 0.06, 3400, 0.5 * volume, 70);
        tone(at, 0.06, 5100, 0.3 * volume, 90);
        noise(at, 0.02, 0.4 * volume, 200, 0.9, seed);
    }

    std::vector<std::int16_t> pcm() const {
        double peak = 0;
        for (double s : samples_) peak = std::max(peak, std::abs(s));
        // Only loud mixes are scaled; quieter clips keep their level. A peak of 1.8 gives a gain
        // of 0.5. With the peak at 0.9 or less, the samples below stay within 29,491 either way
        // and fit 16 bits.
        const double gain = peak > 0.9 ? 0.9 / peak : 1.0;
        std::vector<std::int16_t> out(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            // Fade the last few milliseconds so the clip never ends on a click.
            const double left = static_cast<double>(samples_.size() - i) / TableSounds::SAMPLE_RATE;
            const double fade = std::min(1.0, left / 0.005);
            out[i] = static_cast<std::int16_t>(std::lround(samples_[i] * gain * fade * 32767.0));
        }
        return out;
    }

private:
    // Ramps each layer up over 2 ms, about 44 samples, so that it starts from zero instead of with
    // a jump.
    static double attack(double t) { return std::min(1.0, t / 0.002); }
    template <class F>
    void forRange(double at, double seconds, F&& f) {
        // A negative start is moved to 0 and whatever runs past the clip's end is dropped. The
        // callback's time counts from the layer's own start. `seconds` must not be negative, since
        // it is converted to an unsigned count.
        const auto first = static_cast<std::size_t>(std::max(0.0, at) * TableSounds::SAMPLE_RATE);
        const auto count = static_cast<std::size_t>(seconds * TableSounds::SAMPLE_RATE);
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i)
            f(static_cast<double>(i) / TableSounds::SAMPLE_RATE, samples_[first + i]);
    }

    std::vector<double> samples_;
};

void notes(Clip& clip, std::initializer_list<double> frequencies, double spacing, double length, double volume) {
    double at = 0;
    for (double f : frequencies) {
        clip.tone(at, length, f, volume, 6);
        clip.tone(at, length, f * 2, volume * 0.25, 9);
        at += spacing;
    }
}

// Writes the lowest byte first, as RIFF requires, whatever the machine's own byte order: 300
// becomes 2C 01 00 00.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

// A new clip needs an entry here and a branch in synthesise. Without the branch it would be
// written as a header with no samples.
const std::vector<std::string_view>& TableSounds::clipNames() {
    static const std::vector<std::string_view> names = {CARD,        CHIP,        CHIP_STACK,  LARGE_CHIP_STACK, SLAM,
                                                        SPREAD,      SHUFFLE,     SMALL_WIN_1, SMALL_WIN_2,      SMALL_WIN_3,
                                                        BIG_WIN,     LEVEL_UP,    COIN_END};
    return names;
}

const std::vector<std::string_view>& TableSounds::smallWinClips() {
    static const std::vector<std::string_view> names = {SMALL_WIN_1, SMALL_WIN_2, SMALL_WIN_3};
    return names;
}

std::vector<std::int16_t> TableSounds::synthesise(std::string_view name) {
    if (name == CARD) {
        Clip clip(0.12);
        clip.noise(0, 0.12, 0.8, 35, 0.5, 11);
        return clip.pcm();
    }
    if (name == CHIP) {
        Clip clip(0.1);
        clip.click(0, 1.0, 21);
        return clip.pcm();
    }
    if (name == CHIP_STACK || name == LARGE_CHIP_STACK) {
        const bool large = name == LARGE_CHIP_STACK;
        const int knocks = large ? 9 : 4;
        Clip clip(large ? 0.45 : 0.25);
        // The seed changes with each knock so that their noise differs. The ninth knock of the
        // large stack starts at 0.336 s with volume 0.6 and ends by 0.396 s, inside the clip.
        for (int i = 0; i < knocks; ++i) clip.click(i * (large ? 0.042 : 0.045), 1.0 - 0.05 * i, 31u + static_cast<std::uint32_t>(i));
        return clip.pcm();
    }
    if (name == SLAM) {
        Clip clip(0.3);
        clip.tone(0, 0.3, 90, 1.0, 14, -120);
        clip.noise(0, 0.08, 0.6, 40, 0.2, 41);
        return clip.pcm();
    }
    if (name == SPREAD) {
        Clip clip(0.5);
        // Bursts of 0.08 s every 0.055 s overlap, so the sound runs on without gaps.
        for (int i = 0; i < 8; ++i) clip.noise(i * 0.055, 0.08, 0.5, 40, 0.45, 51u + static_cast<std::uint32_t>(i));
        return clip.pcm();
    }
    if (name == SHUFFLE) {
        Clip clip(1.2);
        for (int i = 0; i < 26; ++i) clip.noise(i * 0.042, 0.06, 0.45, 45, 0.55, 61u + static_cast<std::uint32_t>(i));
        return clip.pcm();
    }
    if (name == SMALL_WIN_1) {
        Clip clip(0.6);
        notes(clip, {659.25, 783.99, 1046.5}, 0.09, 0.35, 0.5);
        return clip.pcm();
    }
    if (name == SMALL_WIN_2) {
        Clip clip(0.6);
        notes(clip, {587.33, 739.99, 880.0}, 0.09, 0.35, 0.5);
        return clip.pcm();
    }
    if (name == SMALL_WIN_3) {
        Clip clip(0.6);
        notes(clip, {698.46, 880.0, 1174.66}, 0.09, 0.35, 0.5);
        return clip.pcm();
    }
    if (name == BIG_WIN) {
        Clip clip(1.6);
        notes(clip, {523.25, 659.25, 783.99, 1046.5, 1318.5}, 0.12, 0.9, 0.45);
        for (int i = 0; i < 10; ++i) clip.click(0.6 + i * 0.07, 0.6, 71u + static_cast<std::uint32_t>(i));
        return clip.pcm();
    }
    if (name == LEVEL_UP) {
        Clip clip(1.2);
        notes(clip, {392.0, 523.25, 659.25, 783.99, 1046.5}, 0.1, 0.7, 0.5);
        clip.tone(0.5, 0.7, 1567.98, 0.2, 4);
        return clip.pcm();
    }
    if (name == COIN_END) {
        Clip clip(0.7);
        clip.tone(0, 0.7, 1975.5, 0.6, 6);
        clip.tone(0.06, 0.64, 2637.0, 0.4, 7);
        return clip.pcm();
    }
    return {};
}

std::string TableSounds::wavFile(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file, hence 44 - 8 = 36. A thousand
    // samples give 2,036.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, at two bytes a sample: 44,100 for the default rate.
    put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

void TableSounds::registerClips(engine::SoundClips& clips, const std::string& folder) {
    if (clips.muted()) {
        for (std::string_view name : clipNames()) clips.registerClip(std::string(name));
        return;
    }
    std::error_code error;
    // The error-code form does not throw, and the code is not looked at: a folder that could not
    // be made shows up as a file that will not open.
    std::filesystem::create_directories(folder, error);
    for (std::string_view name : clipNames()) {
        const std::string path = folder + "/" + std::string(name) + ".wav";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const std::string bytes = wavFile(synthesise(name));
        if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            base::Log::warning("TableSounds :: could not write " + path);
            clips.registerClip(std::string(name));
            continue;
        }
        clips.registerClip(std::string(name), path);
    }
}
