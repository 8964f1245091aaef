/*
 * Converts a world target into the coin's parent space and runs a position tween to it, keeping
 * the flying flag up until the tween's one-shot finish callback lowers it and reports the landing.
 */
#include "table/FlyingCoin.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenPosition.h"

void FlyingCoin::Fly(engine::Vec3 targetWorld, double durationSeconds, double delaySeconds,
                     std::function<void()> arrived) {
    engine::GameObject* parent = gameObject().parent();
    const engine::Vec3 local = parent ? parent->transform().inverseTransformPoint(targetWorld) : targetWorld;
    auto* tween = gameObject().getComponent<engine::TweenPosition>();
    if (!tween) tween = &gameObject().addComponent<engine::TweenPosition>();
    // Stopped before its value is read, so a reused tween starts the flight from the coin's
    // current place.
    tween->stop();
    tween->from = tween->value();
    tween->to = local;
    tween->duration = durationSeconds;
    tween->delay = delaySeconds;
    tween->ease = engine::Ease::QuadIn;
    tween->setFactor(0);
    flying_ = true;
    tween->onFinishedOnce.push_back([this, arrived = std::move(arrived)] {
        flying_ = false;
        if (arrived) arrived();
    });
    tween->playForward();
}
