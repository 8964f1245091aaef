// Fills the placeholder of the label on its object with one game value
// (UIDataBinding) every frame; a text without a placeholder stays as it is.
#pragma once

#include "engine/core/Component.h"
#include "ui/UIDataBinding.h"

class StringFormatLocalise : public engine::Component {
public:
    DefaultDataType Type = DefaultDataType::NONE;

protected:
    void update() override;
};
