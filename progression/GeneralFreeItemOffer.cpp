/*
 * Switches between two objects on one stored flag: 1 means the free item is taken, any other value
 * or none means it is still on offer.
 */
#include "progression/GeneralFreeItemOffer.h"

#include "base/Log.h"
#include "engine/core/Preferences.h"

void GeneralFreeItemOffer::applyChoice() {
    const bool spent = engine::Prefs::getInt(PREF, 0) == 1;
    if (engine::GameObject* normal = normalItem.get()) normal->setActive(spent);
    if (engine::GameObject* free = freeItem.get()) free->setActive(!spent);
}

bool GeneralFreeItemOffer::isFreeOfferAvailable() const {
    const bool available = engine::Prefs::getInt(PREF, 0) != 1;
    base::Log::info(available ? "Free offer available!" : "Free offer has been spent...");
    return available;
}

// The flag must be stored first, as applyChoice() reads it back to pick the object to show.
void GeneralFreeItemOffer::ActivatedFreeItem() {
    engine::Prefs::setInt(PREF, 1);
    engine::Prefs::save();
    applyChoice();
}
