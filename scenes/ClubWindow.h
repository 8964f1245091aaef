// The club event pages in a window: the event selection, an event's details,
// the club ranking and the points page, with buttons between them.
#pragma once

#include "engine/core/GameObject.h"

class ClubWindow {
public:
    // Builds the window (hidden) under `popups` and answers its root.
    static engine::GameObject* build(engine::GameObject* popups);
};
