/*
 * Fills the two windows that tell the player what was received, and opens them through the popup
 * queue. Each static Show finds its window and calls Fill, which writes the texts, lets fillGroups
 * lay out the amounts and then calls open. ItemsGrantedWindow also credits the player on the way;
 * ItemsGrantedWithDescription only displays. Keys, eggs, powerups and clubs are shown or kept here
 * but not added to any account.
 */
#include "progression/ItemsGrantedWindow.h"

#include <array>

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "rules/GrantedSlots.h"
#include "storage/Account.h"
#include "ui/AbstractWindowsManager.h"
#include "ui/ConnectionlessPopupManager.h"

namespace {

// The group a label belongs to: the object holding its icon and the label.
engine::GameObject* groupOf(engine::ui::Label* label) {
    // A label without a parent stands as its own group; a missing label has none, and fillGroups
    // passes over it.
    if (!label) return nullptr;
    engine::GameObject* parent = label->gameObject().parent();
    return parent ? parent : &label->gameObject();
}

}  // namespace

void ItemsGrantedBase::fillGroups(long long credits, long long keys, long long eggs, long long powerups,
                                  long long clubs, engine::ui::Label* clubsLabel, bool vipApplied, bool freeEgg) {
    CreditsAmount = credits;
    KeysAmount = keys;
    EggsAmount = eggs;
    PowerupsAmount = powerups;
    ClubsAmount = clubs;
    // A window without a club group shows no club points (they are only kept).
    const std::array<long long, 5> amounts = {credits, keys, eggs, powerups, clubsLabel ? clubs : 0};
    // Amounts, slots and labels share one order: credits, keys, eggs, powerups, clubs. The
    // notifications below rely on it, reading index 0 for credits and 2 for eggs. A negative slot
    // means the group is hidden.
    const std::array<int, 5> slots = grantedSlots(amounts);
    engine::ui::Label* labels[5] = {CreditsLabel.get(), KeysLabel.get(), EggsLabel.get(), PowerupsLabel.get(),
                                    clubsLabel};
    slots_.assign(slots.begin(), slots.end());
    for (std::size_t i = 0; i < 5; ++i) {
        engine::GameObject* group = groupOf(labels[i]);
        if (!group) continue;
        const int slot = slots[i];
        group->setActive(slot >= 0);
        if (slot < 0) continue;
        // Grouped by thousands, as every amount of the game is shown.
        labels[i]->setText("+" + engine::ui::Localization::numbers().integer(amounts[i]));
        // A slot beyond the configured positions leaves its group where it stands.
        if (static_cast<std::size_t>(slot) < GroupPositions.size()) {
            const engine::Vec2 at = GroupPositions[static_cast<std::size_t>(slot)];
            group->transform().setLocalPosition({at.x, at.y, 0});
        }
    }
    // Both notes need their group to be visible as well as their flag, so neither appears beside a
    // hidden amount.
    if (engine::GameObject* vip = VipNotification.get()) vip->setActive(vipApplied && slots[0] >= 0);
    if (engine::GameObject* egg = FreeEggNotification.get()) egg->setActive(freeEgg && slots[2] >= 0);
}

void ItemsGrantedBase::open(engine::GameObject* window) {
    // Queued like every popup, so it never opens over another one.
    if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance()) {
        // The manager decides when the window appears; without one it is activated at once.
        windows->AddToQueue(window);
    } else {
        window->setActive(true);
    }
}

void ItemsGrantedBase::CollectButtonPressed() {
    // Posted while the window is still active, before it is hidden.
    NotificationCenter::DefaultCenter().PostNotification(this, "UpdatePlayerStats");
    gameObject().setActive(false);
}

void ItemsGrantedWithDescription::Show(const std::string& title, long long creditsAmt, long long keysAmt,
                                       long long eggsAmt, long long powerupsAmt, long long clubsAmt, bool vipApplied,
                                       bool freeEgg, const std::string& details) {
    if (auto* window = ConnectionlessPopupSingleton<ItemsGrantedWithDescription>::Instance())
        window->Fill(title, creditsAmt, keysAmt, eggsAmt, powerupsAmt, clubsAmt, vipApplied, freeEgg, details);
}

void ItemsGrantedWithDescription::Fill(const std::string& title, long long creditsAmt, long long keysAmt,
                                       long long eggsAmt, long long powerupsAmt, long long clubsAmt, bool vipApplied,
                                       bool freeEgg, const std::string& details) {
    if (engine::ui::Label* label = TitleLabel.get()) label->setText(engine::ui::Localization::text(title));
    if (engine::ui::Label* label = DetailsLabel.get())
        label->setText(details.empty() ? details : engine::ui::Localization::text(details));
    fillGroups(creditsAmt, keysAmt, eggsAmt, powerupsAmt, clubsAmt, ClubsLabel.get(), vipApplied, freeEgg);
    open(&gameObject());
}

void ItemsGrantedWindow::Show(const std::string& title, long long creditsAmt, long long keysAmt, long long eggsAmt,
                              long long powerupsAmt, long long clubsAmt, bool vipApplied, bool freeEgg) {
    // Showing this window is itself the grant of the credits, because Fill pays them. A caller
    // that also credits the player would pay twice, and so would a second Show for the same gift.
    if (auto* window = ConnectionlessPopupSingleton<ItemsGrantedWindow>::Instance())
        window->Fill(title, creditsAmt, keysAmt, eggsAmt, powerupsAmt, clubsAmt, vipApplied, freeEgg);
}

void ItemsGrantedWindow::Fill(const std::string& title, long long creditsAmt, long long keysAmt, long long eggsAmt,
                              long long powerupsAmt, long long clubsAmt, bool vipApplied, bool freeEgg) {
    // An empty title is written as it is, without looking up a translation.
    if (engine::ui::Label* label = MessageLabel.get())
        label->setText(title.empty() ? title : engine::ui::Localization::text(title));
    // This window has no clubs label, so the club points are stored in ClubsAmount but not
    // displayed.
    fillGroups(creditsAmt, keysAmt, eggsAmt, powerupsAmt, clubsAmt, nullptr, vipApplied, freeEgg);
    // Zero or negative credits touch no account. The window's own player comes first, then the
    // app's if the app exists. The reason passed with the grant holds the untranslated title, so
    // it stays the same in every language.
    if (creditsAmt > 0)
        if (halvorn::storage::Player* p = player ? player : App::created() ? App::Player() : nullptr) {
            // Credited and saved before the window says so.
            halvorn::storage::Account(*p).grant(base::Decimal(creditsAmt), "items granted: " + title);
        }
    // When Window is set, that object is opened in place of the one carrying this component.
    engine::GameObject* shown = Window.get();
    open(shown ? shown : &gameObject());
}

