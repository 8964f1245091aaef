// Sound clips by name. The render back end installs the player that makes
// them heard; without one, plays are only counted (tests, headless mode).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SoundClips {
public:
    using Player = std::function<void(const std::string& name, float volume)>;

    // Optional: tells the back end which file a clip comes from.
    void registerClip(std::string name, std::string resourcePath = {});
    bool has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    const std::map<std::string, std::string, std::less<>>& clips() const { return clips_; }

    // Nothing is played or counted while muted (no sound device) or while the
    // player has switched the sound off.
    void play(std::string_view name, float volume = 1.0f);
    void setPlayer(Player player) { player_ = std::move(player); }
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    // The player's sound switch, apart from whether there is a device to hear it on.
    void setSoundOn(bool on) { soundOn_ = on; }
    bool soundOn() const { return soundOn_; }

    int playCount(std::string_view name) const;
    // How often each clip has played, by name (only those played).
    const std::map<std::string, int, std::less<>>& playCounts() const { return counts_; }
    int totalPlays() const { return total_; }
    const std::string& lastPlayed() const { return last_; }
    void resetCounts();

private:
    std::map<std::string, std::string, std::less<>> clips_;
    std::map<std::string, int, std::less<>> counts_;
    Player player_;
    bool muted_ = false;
    bool soundOn_ = true;
    int total_ = 0;
    std::string last_;
};

}  // namespace engine
