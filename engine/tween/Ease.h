// Easing curves: each maps a tween's progress 0..1 to the share of the way
// travelled (back and elastic overshoot, bounce settles at 1).
#pragma once

namespace engine {

enum class Ease {
    Linear = 0,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticOut,
    BounceOut,
};

float applyEase(Ease ease, float t);

}  // namespace engine
