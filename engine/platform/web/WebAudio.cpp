/*
 * Copies sound samples into a table on the page's Module object and plays them by name through Web
 * Audio. A clip has to be added before a play can find it, and both sides meet only through that
 * table.
 */
#include "engine/platform/web/WebAudio.h"

#include <emscripten.h>

#include "engine/core/SoundClips.h"

// clang-format off
EM_JS(void, baccarat_audio_add, (const char* name, const std::int16_t* samples, int count, int rate), {
    const clips = Module.baccaratClips || (Module.baccaratClips = new Map());
    const data = new Float32Array(count);
    const source = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    for (let i = 0; i < count; ++i) data[i] = source[i] / 32768;
    clips.set(UTF8ToString(name), { data: data, rate: rate, buffer: null });
});

EM_JS(void, baccarat_audio_play, (const char* name, float volume), {
    const audio = Module.baccaratAudio;
    const clip = Module.baccaratClips && Module.baccaratClips.get(UTF8ToString(name));
    if (!audio || audio.state !== "running" || !clip) return;
    if (!clip.buffer) {
        // The buffer is made at the first play that gets this far, because it needs an audio
        // context and clips can be added before one exists. Later plays reuse it.
        clip.buffer = audio.createBuffer(1, clip.data.length, clip.rate);
        clip.buffer.copyToChannel(clip.data, 0);
    }
    const source = audio.createBufferSource();
    source.buffer = clip.buffer;
    const gain = audio.createGain();
    gain.gain.value = Math.max(0, Math.min(1, volume));
    source.connect(gain).connect(audio.destination);
    source.start();
});
// clang-format on

namespace engine {

void WebAudio::addClip(const std::string& name, const std::vector<std::int16_t>& samples, int sampleRate) {
    if (samples.empty()) return;
    // The page converts the samples into its own float array during this call, so the vector need
    // not outlive it. A sample of 16384 becomes 0.5.
    baccarat_audio_add(name.c_str(), samples.data(), static_cast<int>(samples.size()), sampleRate);
}

void WebAudio::install(SoundClips& clips) {
    clips.setPlayer([](const std::string& name, float volume) { baccarat_audio_play(name.c_str(), volume); });
}

}  // namespace engine
