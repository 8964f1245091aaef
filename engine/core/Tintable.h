// Anything with a colour and an alpha that tweens may drive (widgets implement it).
#pragma once

#include "engine/core/Color.h"

namespace engine {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color color() const = 0;
    virtual void setColor(const Color& color) = 0;
    virtual float alpha() const { return color().a; }
    virtual void setAlpha(float alpha) { setColor(color().withAlpha(alpha)); }
};

}  // namespace engine
