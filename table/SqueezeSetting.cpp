#include "table/SqueezeSetting.h"

#include "app/App.h"
#include "engine/core/Preferences.h"

bool SqueezeSetting::IsOn() { return engine::Prefs::getInt(PREF, 0) != 0; }

void SqueezeSetting::Set(bool on) {
    // A record that could not be read is never written over.
    if (App::recordUnreachable()) return;
    engine::Prefs::setInt(PREF, on ? 1 : 0);
    engine::Prefs::save();
}

bool SqueezeSetting::Offered() { return engine::Prefs::getInt(OFFERED_PREF, 0) != 0; }

void SqueezeSetting::MarkOffered() {
    if (App::recordUnreachable()) return;
    engine::Prefs::setInt(OFFERED_PREF, 1);
    engine::Prefs::save();
}
