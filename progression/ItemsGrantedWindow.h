// The windows that tell the player what was just given: a row of groups
// (credits, keys, eggs, powerups, and club points in the one with a
// description), each shown only with an amount and put in the next free slot.
// ItemsGrantedWithDescription only shows what its caller granted;
// ItemsGrantedWindow also credits the player with the credits it shows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}
namespace halvorn::storage {
class Player;
}

// What both windows share: the groups, their slots and the collect control.
class ItemsGrantedBase : public engine::Component {
public:
    std::vector<engine::Vec2> GroupPositions;  // up to five, in slot order
    engine::WeakRef<engine::ui::Label> CreditsLabel;
    engine::WeakRef<engine::ui::Label> KeysLabel;
    engine::WeakRef<engine::ui::Label> EggsLabel;
    engine::WeakRef<engine::ui::Label> PowerupsLabel;
    engine::WeakRef<engine::GameObject> VipNotification;
    engine::WeakRef<engine::GameObject> FreeEggNotification;
    long long CreditsAmount = 0;
    long long KeysAmount = 0;
    long long EggsAmount = 0;
    long long PowerupsAmount = 0;
    long long ClubsAmount = 0;

    // Posts "UpdatePlayerStats" and closes the window.
    void CollectButtonPressed();
    // The slot each group was put in, -1 when hidden (credits, keys, eggs, powerups, clubs).
    const std::vector<int>& slots() const { return slots_; }

protected:
    // Fills the groups; the club group only when the window has one.
    void fillGroups(long long credits, long long keys, long long eggs, long long powerups, long long clubs,
                    engine::ui::Label* clubsLabel, bool vipApplied, bool freeEgg);
    // Shows the window through the window manager (at once without one).
    void open(engine::GameObject* window);

private:
    std::vector<int> slots_;
};

class ItemsGrantedWithDescription : public ItemsGrantedBase {
public:
    engine::WeakRef<engine::ui::Label> TitleLabel;
    engine::WeakRef<engine::ui::Label> DetailsLabel;
    engine::WeakRef<engine::ui::Label> ClubsLabel;

    // Fills and shows the scene's window (the one in the popup directory).
    static void Show(const std::string& title, long long creditsAmt, long long keysAmt, long long eggsAmt,
                     long long powerupsAmt, long long clubsAmt, bool vipApplied, bool freeEgg,
                     const std::string& details);
    void Fill(const std::string& title, long long creditsAmt, long long keysAmt, long long eggsAmt,
              long long powerupsAmt, long long clubsAmt, bool vipApplied, bool freeEgg, const std::string& details);

};

class ItemsGrantedWindow : public ItemsGrantedBase {
public:
    engine::WeakRef<engine::ui::Label> MessageLabel;
    engine::WeakRef<engine::GameObject> Window;
    // The record credited; the host's player when not set.
    halvorn::storage::Player* player = nullptr;

    static void Show(const std::string& title, long long creditsAmt, long long keysAmt, long long eggsAmt,
                     long long powerupsAmt, long long clubsAmt, bool vipApplied, bool freeEgg);
    // Fills the window and adds the credits to the player, saved at once.
    void Fill(const std::string& title, long long creditsAmt, long long keysAmt, long long eggsAmt,
              long long powerupsAmt, long long clubsAmt, bool vipApplied, bool freeEgg);

};
