// The back key (Escape on a keyboard) as a way out: it taps the close button
// of whatever is frontmost — the ad overlay, the popup on screen, an open panel
// — and does nothing when the table itself is in front.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class BackKey : public engine::Component {
public:
    // Close buttons by object name, frontmost first; the first one active is tapped.
    std::vector<std::string> closeButtons;
    // Popups whose close (name + "Close") or collect (name + "Collect") button
    // is tapped while they show; checked after the first close button.
    engine::WeakRef<engine::GameObject> popups;
    // How many of the first close buttons are checked before the popups (the
    // layers above everything: the video alert box, the ad overlay).
    std::size_t frontmostCount = 1;
    // Taps the frontmost close button now; the name of the object tapped, or empty.
    std::string escape();

protected:
    void update() override;
};
