// The player's squeeze switch: when on, the hand the player has staked more on
// is dealt face down for the player to peel open. Off for a new player, kept in
// the preferences; offered once, after the tutorial.
#pragma once

class SqueezeSetting {
public:
    static constexpr const char* PREF = "squeeze";
    static constexpr const char* OFFERED_PREF = "squeeze_offered";

    static bool IsOn();
    static void Set(bool on);
    // Whether the offer has been made (it is made once).
    static bool Offered();
    static void MarkOffered();
};
