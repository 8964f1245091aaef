// Something the engine advances once a frame in its animation step, before
// components start and update (tweens and sequences).
#pragma once

namespace engine {

class Engine;

class Ticker {
public:
    virtual ~Ticker();
    virtual void tick(double deltaSeconds, double unscaledDeltaSeconds) = 0;

    // Joins or leaves the engine's animation step (idempotent).
    void startTicking();
    void stopTicking();
    bool isTicking() const { return tickerSlot_ >= 0; }

private:
    friend class Engine;
    Engine* tickerEngine_ = nullptr;
    int tickerSlot_ = -1;
};

}  // namespace engine
