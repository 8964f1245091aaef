/*
 * Runs the amount popup as a one-shot sequence: an amount is set, the popup is switched on, and
 * CountDown starts a coroutine that eases the shown number to zero frame by frame. The start is
 * read once, so setting another amount during the run changes the label but not the count. Closing
 * waits for the stars and for the tween played backward, then switches the object off.
 */
#include "progression/RankUpEffect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/tween/Tween.h"
#include "rules/PresentationText.h"
#include "ui/SimpleParticles.h"
#include "storage/GameSession.h"

std::vector<std::function<void()>>& RankUpEffect::rankUpEffectComplete() {
    struct Listeners {
        std::vector<std::function<void()>> listeners;
    };
    return halvorn::storage::GameSession::current().get<Listeners>().listeners;
}

void RankUpEffect::show(const base::Decimal& value) {
    if (auto* label = amountLabel.get()) label->setText("+" + PresentationText::amountText(value, engine::ui::Localization::numbers()));
}

void RankUpEffect::SetAndUpdateLabel(const base::Decimal& value) {
    amount_ = value;
    show(value);
}

void RankUpEffect::OpenPopup() { gameObject().setActive(true); }

void RankUpEffect::CountDown() {
    if (auto* b = button.get()) b->setIsEnabled(false);
    if (gameObject().activeInHierarchy()) startCoroutine(countDown());
}

engine::Routine RankUpEffect::countDown() {
    const double start = amount_.toDouble();
    double elapsed = 0;
    std::int64_t shown = amount_.truncate().toInt64();
    // Walks a copy, so a listener may add or remove listeners without breaking the loop.
    for (auto& listener : std::vector<std::function<void()>>(rankUpEffectComplete()))
        if (listener) listener();
    while (elapsed < duration) {
        co_await engine::nextFrame();
        elapsed += engine().clock().deltaTime();
        const double t = std::min(1.0, elapsed / duration);
        // With a start of 1000, half the time gives 1 - 2^-5 = 0.96875 and shows 31. At the end
        // the curve would still leave 1000 / 1024, which rounds to 1, so the last step is set to
        // exactly 1.
        const double eased = t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);  // exponential ease-out
        const auto value = static_cast<std::int64_t>(std::llround(start * (1 - eased)));
        if (value != shown) {
            shown = value;
            show(value);
            if (auto* s = stars.get()) s->emit(1);
        }
    }
    SetAndUpdateLabel(0);
    while (stars && stars->isAlive()) co_await engine::nextFrame();
    double wait = 0;
    if (auto* tween = scaleTween.get()) {
        tween->playBackward();
        wait = tween->duration;
    }
    co_await engine::waitSeconds(wait);
    gameObject().setActive(false);
}
