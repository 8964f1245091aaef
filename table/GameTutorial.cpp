/*
 * Runs the tutorial as a small state machine in which stateCount holds the current screen, 0 to 3,
 * and nextButtonClicked moves it on. The first three screens each loop by having their animate
 * method schedule itself again, so a press cancels that call before the next screen starts. The
 * last screen lights the spots one by one, and its press hands over to the table. The field count
 * is shared: it picks a pointer stop on the first screen and a bet spot on the next two.
 */
#include "table/GameTutorial.h"

#include "engine/core/Preferences.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "table/Baccarat.h"

namespace {

// How far below a spot's highlight the drag demonstration ends.
constexpr float DRAG_DROP_BELOW_MIDDLE = 15;
constexpr float DRAG_DROP_BELOW_OTHERS = 50;

void setShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

void GameTutorial::setKey(const char* key) {
    if (engine::ui::LocalizedLabel* loc = labelLoc.get()) loc->setKey(key);
}

// An index outside the three spots is ignored.
void GameTutorial::showHighlight(int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(bettingHighlights.size())) setShown(bettingHighlights[index], shown);
}

void GameTutorial::startTutorial() {
    stateCount = 0;
    count = 0;
    // activateHighlight counts this down past zero, so a restart has to set it back to the last
    // spot.
    index_ = 2;
    setShown(tutorialText, true);
    // The pending check keeps two pointer loops from running at once, which would advance count
    // twice per interval.
    setShown(unclickedSet, true);
    // The overlay's presentation starts the pointer; without one it starts here.
    if (!isCallPending(unclickedCall_)) animateUnclicked();
}

void GameTutorial::animateUnclicked() {
    if (engine::GameObject* pointer = unclickedSet.get()) pointer->transform().setLocalPosition(chipsPos[count]);
    // count now names the next stop, not the one shown; it wraps from 3 to 0.
    count = (count + 1) % static_cast<int>(chipsPos.size());
    unclickedCall_ = callLater(UNCLICKED_SECONDS, [this] { animateUnclicked(); });
}

void GameTutorial::animateClicked() {
    setKey("FTUX_2");
    showHighlight(count, false);
    // Steps on before showing, so here count names the lit spot, and the next call can put that
    // one out.
    count = (count + 1) % 3;
    showHighlight(count, true);
    clickedCall_ = callLater(SPOT_SECONDS, [this] { animateClicked(); });
}

void GameTutorial::animateDragTutorial() {
    showHighlight(count, false);
    count = (count + 1) % 3;
    engine::GameObject* highlight = bettingHighlights[count].get();
    if (engine::GameObject* demo = clickedSet.get(); demo && highlight) {
        // The drop point in the highlight's space, taken into the demo's (the
        // felt may be moved and scaled apart from the tutorial layer).
        engine::Vec3 drop = highlight->transform().localPosition();
        // Spot 1 is the middle one. With a highlight at y 100 the drop point is 85 there and 50 at
        // the other two.
        drop.y -= count == 1 ? DRAG_DROP_BELOW_MIDDLE : DRAG_DROP_BELOW_OTHERS;
        engine::Vec3 to = drop;
        if (const engine::GameObject* from = highlight->parent(), *into = demo->parent(); from && into)
            to = into->transform().inverseTransformPoint(from->transform().transformPoint(drop));
        if (auto* tween = demo->getComponent<engine::TweenPosition>()) {
            // Only the end point changes; the tween keeps its own start, so each demonstration
            // sets out from the same place.
            tween->to = to;
            tween->resetToBeginning();
            tween->playForward();
        } else {
            demo->transform().setLocalPosition(to);
        }
    }
    showHighlight(count, true);
    dragCall_ = callLater(SPOT_SECONDS, [this] { animateDragTutorial(); });
}

// Three calls at 0, 0.3 and 0.6 s light spots 2, 1 and 0, since each call takes the current index_
// and lowers it.
void GameTutorial::displayLights() {
    for (std::size_t i = 0; i < bettingHighlights.size(); ++i)
        highlightCalls_.push_back(callLater(LIGHT_STEP_SECONDS * static_cast<double>(i), [this] { activateHighlight(); }));
}

void GameTutorial::activateHighlight() {
    // After the third light index_ is -1, which must not reach the array access below.
    if (index_ < 0) return;
    showHighlight(index_, true);
    if (engine::GameObject* highlight = bettingHighlights[index_].get()) {
        if (auto* alpha = highlight->getComponent<engine::TweenAlpha>()) {
            alpha->resetToBeginning();
            alpha->playForward();
        }
    }
    --index_;
}

void GameTutorial::nextButtonClicked() {
    switch (stateCount) {
        case 0:
            cancelCall(unclickedCall_);
            setShown(unclickedSet, false);
            if (engine::GameObject* overlay = tutorialText.get())
                engine::Tween::playGroup(*overlay, OVERLAY_TWEEN_GROUP, true, true);
            // animateClicked advances first, so starting from 2 makes spot 0 the first one lit.
            count = 2;
            stateCount = 1;
            animateClicked();
            break;
        case 1:
            cancelCall(clickedCall_);
            setKey("FTUX_3");
            setShown(clickedSet, true);
            stateCount = 2;
            animateDragTutorial();
            break;
        case 2:
            cancelCall(dragCall_);
            setKey("FTUX_4");
            setShown(clickedSet, false);
            stateCount = 3;
            displayLights();
            break;
        default:
            // A press within 0.6 s can leave lights pending; uncancelled, they would switch spots
            // on again after the loop below hides them.
            for (engine::TimerId& call : highlightCalls_) cancelCall(call);
            highlightCalls_.clear();
            setShown(tutorialText, false);
            for (int i = 0; i < static_cast<int>(bettingHighlights.size()); ++i) showHighlight(i, false);
            if (Baccarat* table = gameController.get()) table->startGameAfterTutorial();
            // Written only on this last press, so a tutorial left earlier is not recorded as seen.
            engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
            engine::Prefs::save();
            break;
    }
}
