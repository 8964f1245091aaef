/*
 * Runs the loading screen as a coroutine and a per-frame update that meet in loading_ and
 * operation_. The coroutine waits until the player's record can be read, then starts loading the
 * game scene with its activation held back. From then on update() fills the bar and, once it is
 * full, lets the scene take over.
 */
#include "app/LoadingHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/App.h"
#include "app/RecordProblemText.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/LocalizedLabel.h"

void LoadingHandler::start() {
    if (slider && startShare > 0) {
        slider->setValue(startShare);
        if (percentageText) percentageText->setText(std::to_string(static_cast<int>(std::trunc(startShare * 100))) + "%");
    }
    showRecordMessage(App::recordUnreachable());
    startCoroutine(beginLoading());
}

void LoadingHandler::showRecordMessage(bool shown) {
    if (shown) {
        // The problem is read afresh on each failed retry, so the wording follows a change of
        // cause.
        const RecordProblemText texts = RecordProblemText::of(engine::Prefs::store().readProblem());
        if (recordTitle) engine::ui::LocalizedLabel::on(recordTitle->gameObject()).setKey(texts.title);
        if (recordDetail) engine::ui::LocalizedLabel::on(recordDetail->gameObject()).setKey(texts.detail);
    }
    if (recordMessage) recordMessage->setActive(shown);
    if (progress) progress->setActive(!shown);
}

engine::Routine LoadingHandler::beginLoading() {
    co_await engine::waitSeconds(START_DELAY_SECONDS);
    // The game scene saves the record from its first frame: it must not start
    // on a record that was never read.
    while (!App::retryRecord()) {
        showRecordMessage(true);
        co_await engine::waitSeconds(RECORD_RETRY_SECONDS);
    }
    showRecordMessage(false);
    operation_ = engine().sceneManager().loadSceneAsync(GAME_SCENE_INDEX);
    // Without this the scene could take over as soon as it is loaded, before the bar is full.
    if (operation_) operation_->setAllowSceneActivation(false);
    loading_ = true;
    engine::Prefs::setInt("AppOpenLaunch", 1);
    engine::Prefs::save();
    // With the bar at 0.25 the target is 1.25, so it is the 1.0 limit in update() that ends the
    // filling.
    targetProgress_ = (slider ? slider->value() : 0.0f) + 1.0f;
}

void LoadingHandler::update() {
    if (!loading_ || !slider) return;
    engine::ui::Slider& bar = *slider;
    if (bar.value() < targetProgress_ && bar.value() < 1.0f) {
        // Only the remaining share is spread over FILL_SECONDS: a startShare of 0.25 leaves 0.75,
        // or 0.15 per second for five seconds. The clamp keeps the rate above zero.
        const float rate = (1.0f - std::clamp(startShare, 0.0f, 0.99f)) / FILL_SECONDS;
        bar.setValue(bar.value() + static_cast<float>(engine().clock().deltaTime()) * rate);
        if (percentageText) {
            const int percent = static_cast<int>(std::trunc(bar.value() * 100.0f));
            percentageText->setText(std::to_string(percent) + "%");
        }
    } else if (operation_) {
        operation_->setAllowSceneActivation(true);
    }
}
