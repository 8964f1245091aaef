/*
 * Converts points, positions, rotations and scales between an object's local space and the world
 * by recursing through its parents. Nothing is cached, so a change to a parent shows at the next
 * query. The local setters request a redraw only when the value differs and the object is active
 * in the hierarchy.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const double r = degrees * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(r));
    const float s = static_cast<float>(std::sin(r));
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale cannot be undone; giving 0 keeps infinities out of the result.
float safeInverse(float v) { return v == 0 ? 0 : 1 / v; }

}  // namespace

const Transform* Transform::parentTransform() const {
    GameObject* parent = owner_->parentOrContainer();
    return parent ? &parent->transform() : nullptr;
}

void Transform::changed() {
    if (owner_->activeInHierarchy()) owner_->engine().requestRedraw();
}

void Transform::setLocalPosition(Vec3 position) {
    if (position == position_) return;
    position_ = position;
    changed();
}

void Transform::setLocalScale(Vec3 scale) {
    if (scale == scale_) return;
    scale_ = scale;
    changed();
}

void Transform::setLocalRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    changed();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move. With scale 2, rotation 90 and position (10, 0), the point (1,
    // 0) becomes (2, 0), (0, 2) and finally (10, 2).
    Vec3 p = rotateZ(local.scaled(scale_), rotation_) + position_;
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* parent = parentTransform();
    Vec3 p = parent ? parent->inverseTransformPoint(world) : world;
    // Undoes the steps of transformPoint() in reverse order, after the parents have undone theirs.
    p = rotateZ(p - position_, -rotation_);
    return {p.x * safeInverse(scale_.x), p.y * safeInverse(scale_.y), p.z * safeInverse(scale_.z)};
}

Vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(position_) : position_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(world) : world);
}

float Transform::rotation() const {
    const Transform* parent = parentTransform();
    // Angles are summed without wrapping, so the result may exceed 360.
    return parent ? parent->rotation() + rotation_ : rotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    // Scales are multiplied per axis and rotations between the levels are ignored.
    return parent ? parent->lossyScale().scaled(scale_) : scale_;
}

}  // namespace engine
