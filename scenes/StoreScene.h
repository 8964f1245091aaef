// The store's scene content: the StoreRoot template (the store camera, the
// main window with its tabs and six package buttons StoreItem1 … StoreItem6,
// the close button StoreClose, and the store's popups: the receipt with
// ReceiptCollect, the failed-purchase notice with PurchaseFailedClose, the
// store-closed notice StoreClosed with StoreClosedClose, the
// refused-purchase notice (credits full) with PurchaseRefusedClose, the
// out-of-credits message, the watch-videos and VIP offers), the tab
// templates, the purchase sheet layer over the game, and the table's ways
// into the store (the credits counter, CreditsButton, and its StoreButton).
#pragma once

namespace engine {
class Scene;
}
struct GameSceneObjects;

class StoreScene {
public:
    static constexpr const char* TAB_BUTTON_TEMPLATE = "Templates/StoreTabButton";
    static constexpr const char* TAB_CONTENTS_TEMPLATE = "Templates/StoreTabContents";
    static constexpr int ITEMS_PER_TAB = 6;
    // The layers only the store's camera and the sheet's camera draw and hit.
    static constexpr int STORE_LAYER = 8;
    static constexpr int SHEET_LAYER = 9;
    static constexpr unsigned OWN_LAYERS = (1u << STORE_LAYER) | (1u << SHEET_LAYER);

    static void registerTemplates();
    // The layer with its own camera above the store in which the purchase
    // service's confirmation sheet shows.
    static void buildPurchaseSheet(engine::Scene& scene);
    // The credits counter's store buttons on the table.
    static void buildEntrances(const GameSceneObjects& objects);
};
