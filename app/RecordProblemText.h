// What the player is told while the saved game is out of reach or cannot be saved: a title
// and an explanation, as localisation keys, in the terms of the platform the game runs on
// (another program holding the files on a computer; private browsing, blocked or full storage
// in a browser).
#pragma once

#include <string>

#include "engine/core/Preferences.h"

struct RecordProblemText {
    std::string title;
    std::string detail;

    // The texts for a problem; None gets the texts of a record out of reach.
    static RecordProblemText of(engine::Preferences::Problem problem);
};
