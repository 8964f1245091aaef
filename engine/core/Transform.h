// Where a scene object sits: local position, scale and rotation about z (in
// degrees) relative to its parent; world values are computed through parents.
#pragma once

#include "engine/core/Vec.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 position);
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 scale);
    float localRotation() const { return rotation_; }
    void setLocalRotation(float degrees);

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    float rotation() const;  // world, degrees
    Vec3 lossyScale() const;

    // Local point of this object to world, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    GameObject& gameObject() const { return *owner_; }

private:
    const Transform* parentTransform() const;
    void changed();

    GameObject* owner_;
    Vec3 position_;
    Vec3 scale_ = Vec3::one();
    float rotation_ = 0;
};

}  // namespace engine
