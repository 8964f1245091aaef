// A stand-in for a particle effect: it plays or stops (its object shows while
// playing) and emits bursts whose particles live `lifetime` seconds. The
// celebration pieces ask it whether particles are still alive.
#pragma once

#include <vector>

#include "engine/core/Component.h"

class SimpleParticles : public engine::Component {
public:
    double lifetime = 1.0;

    void Play();
    void Stop();
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const;
    int plays() const { return plays_; }

private:
    bool playing_ = false;
    int plays_ = 0;
    std::vector<double> deaths_;
};
