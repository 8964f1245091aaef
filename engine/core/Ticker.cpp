/*
 * Joins the current engine's tickers and later leaves that same engine, even if another has become
 * current.
 */
#include "engine/core/Ticker.h"

#include "engine/core/Engine.h"

namespace engine {

Ticker::~Ticker() { stopTicking(); }

void Ticker::startTicking() {
    if (isTicking()) return;
    tickerEngine_ = &Engine::current();
    tickerEngine_->tickers_.add(this);
}

void Ticker::stopTicking() {
    if (!isTicking() || !tickerEngine_) return;
    tickerEngine_->tickers_.remove(this);
}

}  // namespace engine
