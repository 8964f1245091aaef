// The table's sounds, made by the game itself at start-up: short synthesised
// clips (cards, chips, wins, level-up, coins) registered by name with the
// engine's sound clips. With sound on, each clip is written once as a WAV file
// in the given folder and the back end plays that file; muted (headless), only
// the names are registered and nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SoundClips;
}

class TableSounds {
public:
    static constexpr std::string_view CARD = "card";
    static constexpr std::string_view CHIP = "chip";
    static constexpr std::string_view CHIP_STACK = "chipStack";
    static constexpr std::string_view LARGE_CHIP_STACK = "largeChipStack";
    static constexpr std::string_view SLAM = "slam";
    static constexpr std::string_view SPREAD = "spread";
    static constexpr std::string_view SHUFFLE = "shuffle";
    static constexpr std::string_view SMALL_WIN_1 = "smallWin1";
    static constexpr std::string_view SMALL_WIN_2 = "smallWin2";
    static constexpr std::string_view SMALL_WIN_3 = "smallWin3";
    static constexpr std::string_view BIG_WIN = "bigWin";
    static constexpr std::string_view LEVEL_UP = "levelUp";
    static constexpr std::string_view COIN_END = "coinEnd";

    static constexpr int SAMPLE_RATE = 22050;

    static const std::vector<std::string_view>& clipNames();
    static const std::vector<std::string_view>& smallWinClips();

    // Mono 16-bit samples of a clip; empty for a name that is not ours. The
    // same every time (its noise comes from its own fixed generator).
    static std::vector<std::int16_t> synthesise(std::string_view name);
    // A complete WAV file (RIFF, PCM, mono, 16-bit) of the samples.
    static std::string wavFile(const std::vector<std::int16_t>& samples, int sampleRate = SAMPLE_RATE);

    // Registers every clip. Unless the clips are muted, writes each to
    // folder + "/" + name + ".wav" (creating the folder) and registers that
    // path; a failed write is logged and the clip is registered without a file.
    static void registerClips(engine::SoundClips& clips, const std::string& folder);
};
