// The game's sounds through Web Audio: each clip handed over once as samples and kept by the
// page as an audio buffer; a play starts a buffer source through a gain. Browsers start audio
// only after a gesture, so the page unlocks its context at the first touch or click, and a
// sound asked for before that is skipped rather than played late.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SoundClips;

class WebAudio {
public:
    // Hands the clip's mono 16-bit samples to the page.
    static void addClip(const std::string& name, const std::vector<std::int16_t>& samples, int sampleRate);
    // Makes the engine's clips play through the page.
    static void install(SoundClips& clips);
};

}  // namespace engine
