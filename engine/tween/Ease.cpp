/*
 * Shapes linear progress with small ease-in polynomials. applyEase mirrors them as 1 - f(1 - t)
 * for the out forms and passes them to inOut for the two-sided ones, while elastic and bounce have
 * formulas of their own.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float BACK = 1.70158f;

float bounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Each of the four parabolas reaches 1 where the next takes over, so the curve has no jumps:
    // at t = 1 / d, n * t * t is exactly 7.5625 / 7.5625.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Runs the curve at half size, then its mirror image. With quad, t = 0.75 gives 1 - 0.25 / 2 =
// 0.875.
float inOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
float quad(float t) { return t * t; }
float cubic(float t) { return t * t * t; }
float quart(float t) { return t * t * t * t; }
float back(float t) { return t * t * ((BACK + 1) * t - BACK); }

}  // namespace

float applyEase(Ease ease, float t) {
    // The ends are exact whatever the curve, so tweens land on their targets.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::QuadIn: return quad(t);
        case Ease::QuadOut: return 1 - quad(1 - t);
        case Ease::QuadInOut: return inOut(t, quad);
        case Ease::CubicIn: return cubic(t);
        case Ease::CubicOut: return 1 - cubic(1 - t);
        case Ease::CubicInOut: return inOut(t, cubic);
        case Ease::QuartIn: return quart(t);
        case Ease::QuartOut: return 1 - quart(1 - t);
        case Ease::QuartInOut: return inOut(t, quart);
        case Ease::BackIn: return back(t);
        case Ease::BackOut: return 1 - back(1 - t);
        case Ease::BackInOut: return inOut(t, back);
        case Ease::ElasticOut: {
            constexpr float period = 0.3f;
            // At t = 1 this would give about 1.0005, which the end check above replaces with 1.
            return static_cast<float>(std::pow(2.0, -10.0 * t) *
                                          std::sin((t - period / 4) * (2 * std::numbers::pi) / period) +
                                      1.0);
        }
        case Ease::BounceOut: return bounceOut(t);
    }
    return t;
}

}  // namespace engine
