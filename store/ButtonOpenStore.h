// A button that opens the store on the tab of one kind of goods.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "rules/StoreKinds.h"

namespace engine::ui {
class Button;
}

class ButtonOpenStore : public engine::Component {
public:
    Consumable category = Consumable::credits;

    void OnClick();

protected:
    void start() override;

private:
    engine::WeakRef<engine::ui::Button> _button;
};
