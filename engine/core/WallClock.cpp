#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

std::int64_t WallClock::utcNowTicks() const {
    if (fixed_) return *fixed_;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return UNIX_EPOCH_TICKS + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

std::int64_t WallClock::localOffsetTicks() const {
    if (offset_) return *offset_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND;
}

void WallClock::advance(std::int64_t ticks) {
    fixed_ = utcNowTicks() + ticks;
}

void WallClock::onFrame(double unscaledSeconds) {
    if (!fixed_ || !followsGameTime_) return;
    carrySeconds_ += unscaledSeconds;
    const double whole = std::floor(carrySeconds_ * TICKS_PER_SECOND);
    *fixed_ += static_cast<std::int64_t>(whole);
    carrySeconds_ -= whole / TICKS_PER_SECOND;
}

}  // namespace engine
