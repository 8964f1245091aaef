#include "ui/SimpleParticles.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void SimpleParticles::Play() {
    playing_ = true;
    ++plays_;
    gameObject().setActive(true);
    engine().requestRedraw();
}

// The times of death stay, so isAlive holds until the last emitted particle has run out.
void SimpleParticles::Stop() { playing_ = false; }

void SimpleParticles::emit(int count) {
    if (count <= 0) return;
    const double death = engine().clock().time() + lifetime;
    deaths_.insert(deaths_.end(), static_cast<std::size_t>(count), death);
    engine().requestRedraw();
}

bool SimpleParticles::isAlive() const {
    const double now = engine().clock().time();
    return playing_ || std::any_of(deaths_.begin(), deaths_.end(), [now](double d) { return d > now; });
}
