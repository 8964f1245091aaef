/*
 * Watches the preferences store on each update and stops the game's clock while a save is failing.
 * update() raises the cover and starts retry(), which calls uncover() once nothing is left
 * unsaved. onDestroy() calls uncover() as well, and covering_ makes whichever call comes second do
 * nothing.
 */
#include "app/SaveProblemCover.h"

#include "app/RecordProblemText.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/LocalizedLabel.h"

namespace {

bool saveFailing() {
    return engine::Prefs::isOpen() && engine::Prefs::store().saveFailed();
}

}  // namespace

void SaveProblemCover::update() {
    if (covering_ || !saveFailing()) return;
    covering_ = true;
    const RecordProblemText texts = RecordProblemText::of(engine::Prefs::store().problem());
    if (title) engine::ui::LocalizedLabel::on(title->gameObject()).setKey(texts.title);
    if (detail) engine::ui::LocalizedLabel::on(detail->gameObject()).setKey(texts.detail);
    if (panel) panel->setActive(true);
    engine::GameClock& clock = engine().clock();
    // The old scale is read before the clock stops, because uncover() puts this value back rather
    // than a fixed 1.
    timeScaleBefore_ = clock.timeScale();
    clock.setTimeScale(0);
    base::Log::warning("SaveProblemCover :: a save failed; the game waits until it is written");
    startCoroutine(retry());
}

engine::Routine SaveProblemCover::retry() {
    for (;;) {
        co_await engine::waitRealSeconds(RETRY_SECONDS);
        // If another save has succeeded during the wait, the first test ends the loop without
        // writing again.
        if (!saveFailing() || engine::Prefs::save()) break;
    }
    base::Log::info("SaveProblemCover :: the save is written; the game goes on");
    uncover();
}

void SaveProblemCover::uncover() {
    if (!covering_) return;
    covering_ = false;
    if (panel) panel->setActive(false);
    engine().clock().setTimeScale(timeScaleBefore_);
    engine().requestRedraw();
}

void SaveProblemCover::onDestroy() { uncover(); }
