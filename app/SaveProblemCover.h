// Holds the game still while a save fails: the last save could not be written (a full disk,
// storage the browser refuses), so the game must not go on as if what it shows were kept.
// The cover takes every touch, stops the game's clock (cards, timers and tweens wait) and tries
// the save again every second of real time; once it is written the cover goes and the game
// goes on where it stood. A page reload or a kill meanwhile finds the last save that worked.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "engine/toolkit/Label.h"

class SaveProblemCover : public engine::Component {
public:
    static constexpr double RETRY_SECONDS = 1.0;
    static constexpr const char* PANEL_NAME = "SaveProblem";

    // The cover (shown while saves fail), its title and its explanation.
    engine::WeakRef<engine::GameObject> panel;
    engine::WeakRef<engine::ui::Label> title;
    engine::WeakRef<engine::ui::Label> detail;

    bool covering() const { return covering_; }

protected:
    void update() override;
    void onDestroy() override;

private:
    engine::Routine retry();
    void uncover();

    bool covering_ = false;
    double timeScaleBefore_ = 1;
};
