// Shows one game value (UIDataBinding) in the label on its object: when
// enabled, and with constantRefresh every frameSkipper-th frame (-1 every
// frame, 0 never), once the host has set the stored data up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "ui/UIDataBinding.h"

namespace engine::ui {
class Label;
}

class DefaultDataBind : public engine::Component {
public:
    DefaultDataType Type = DefaultDataType::NONE;
    bool constantRefresh = false;
    engine::WeakRef<engine::ui::Label> label;
    int frameSkipper = 15;
    int currentFrame = 0;

protected:
    void onEnable() override;
    void update() override;

private:
    void refresh();
};
