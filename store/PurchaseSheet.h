// Presents the local store service's confirmation sheet over the game: while
// a purchase waits for the player, a panel says what is bought and its price,
// with BUY ("PurchaseSheetBuy") and CANCEL ("PurchaseSheetCancel"). The panel
// and its parts are the scene's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine {
class LocalStoreService;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

class PurchaseSheet : public engine::Component {
public:
    static constexpr const char* BUY_BUTTON_NAME = "PurchaseSheetBuy";
    static constexpr const char* CANCEL_BUTTON_NAME = "PurchaseSheetCancel";

    engine::WeakRef<engine::GameObject> panel;
    engine::WeakRef<engine::ui::Label> productLabel;
    engine::WeakRef<engine::ui::Label> priceLabel;

    void setButtons(engine::ui::Button* buy, engine::ui::Button* cancel);
    // Brings the panel in line with the service.
    void refresh();

protected:
    void start() override;
    void onDestroy() override;

private:
    static engine::LocalStoreService* service();
    bool listening_ = false;
};
