/*
 * Counts each play that is not silenced, then hands it to the installed player if there is one.
 */
#include "engine/core/SoundClips.h"

namespace engine {

void SoundClips::registerClip(std::string name, std::string resourcePath) {
    clips_[std::move(name)] = std::move(resourcePath);
}

void SoundClips::play(std::string_view name, float volume) {
    if (muted_ || !soundOn_ || name.empty()) return;
    std::string clip(name);
    // Names never registered are counted and passed on as well.
    ++counts_[clip];
    ++total_;
    last_ = clip;
    if (player_) player_(clip, volume);
}

int SoundClips::playCount(std::string_view name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

void SoundClips::resetCounts() {
    counts_.clear();
    total_ = 0;
    last_.clear();
}

}  // namespace engine
