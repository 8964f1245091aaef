/*
 * Reports the store window and the purchase service as JSON and passes text commands on to the
 * local store service. The functions keep no state of their own: each looks up the store view or
 * the purchase manager afresh, so a report can be asked for before either exists and then falls
 * back to closed, null or zero values. Commands need the local service and change what it does
 * with purchases, which the next purchase report can then show.
 */
#include "scenes/StoreState.h"

#include "base/NumberFormat.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "scenes/TableFit.h"
#include "engine/services/LocalStoreService.h"
#include "store/IAPManager.h"
#include "store/StoreItemButton.h"
#include "store/StoreRoot.h"
#include "store/StoreTabs.h"
#include "store/StoreViewUI.h"
#include "store/StoreWindowManager.h"

using nlohmann::json;

namespace {

// How the store is drawn, or would be when opened now: turned a quarter for the
// player to turn the device, the landscape store fitted to a tall window's
// width, or the landscape store as it is.
const char* arrangement(const StoreViewUI* view) {
    engine::Engine& engine = engine::Engine::current();
    const engine::Camera* camera = view ? view->StoreCamera.get() : nullptr;
    // An open store reports the turn its camera really has; otherwise the turn is predicted from
    // the device. With no open store, a 720 by 1280 touch screen gives "turned", the same shape
    // without touch gives "fitted", and 1280 by 720 or a square gives "landscape".
    const bool turned = view && view->isOpen() && camera ? camera->quarterTurned() : TableFit::uprightTouchScreen(engine);
    if (turned) return "turned";
    return engine.screen().height() > engine.screen().width() ? "fitted" : "landscape";
}

}  // namespace

json StoreState::store() {
    StoreViewUI* view = StoreRoot::Existing() ? StoreViewUI::Instance() : nullptr;
    if (!view)
        return {{"open", false},           {"tab", nullptr}, {"window", nullptr}, {"items", json::array()},
                {"arrangement", arrangement(nullptr)}};
    const StoreTabs* tabs = view->storeTabs.get();
    const StoreTabButton* tab = tabs ? tabs->activeTab() : nullptr;
    const StoreWindowManager* manager = StoreWindowManager::Instance();
    const engine::GameObject* current = manager ? manager->currentWindow() : nullptr;
    // Only the active tab's buttons are listed. Dead references and buttons with an empty package
    // id are skipped, so the array can be shorter than the tab's button list, or empty when no tab
    // is active.
    json items = json::array();
    if (tab && tab->tab)
        for (const auto& ref : tab->tab->buttons)
            if (const StoreItemButton* button = ref.get(); button && !button->packageId.empty())
                items.push_back({{"name", button->gameObject().name()},
                                 {"id", button->packageId},
                                 {"credits", button->coinsValue},
                                 {"vip_extra", button->vipExtra},
                                 {"total", button->coinsValue + button->vipExtra},
                                 {"price", base::formatNumber(static_cast<double>(button->purchaseItem.SalePrice()),
                                                              "$#,##0.00")}});
    return {{"open", view->isOpen()},
            {"tab", tab ? json(std::string(consumableName(tab->tabCurrency))) : json(nullptr)},
            {"window", current ? json(current->name()) : json(nullptr)},
            {"items", std::move(items)},
            {"arrangement", arrangement(view)},
            {"orientation_hold",
             engine::Engine::current().screen().orientationHold() == engine::Screen::Hold::Landscape ? "landscape"
                                                                                                  : "free"}};
}

json StoreState::iap() {
    IAPManager* iap = IAPManager::instance();
    const engine::LocalStoreService* local = iap ? iap->localService() : nullptr;
    json sheet = nullptr;
    if (local)
        if (const auto shown = local->sheet()) sheet = shown->id;
    // The ledger reads "unreachable" only when a local service exists and its ledger is not open;
    // with no local service it reads "ok".
    return {{"initialized", iap != nullptr && iap->IsInitialized()},
            {"sheet", std::move(sheet)},
            {"unfinished", local ? local->unfinishedCount() : 0},
            {"ledger", !local || local->ledgerOpen() ? "ok" : "unreachable"}};
}

// Matching starts at args[1]; args[0] is never read. "hold" and "release" must stand alone, so an
// extra word after them, or "fail" without a reason, ends in the usage error.
json StoreState::command(const std::vector<std::string>& args) {
    const auto failure = [](const std::string& error) { return json{{"ok", false}, {"error", error}}; };
    IAPManager* iap = IAPManager::instance();
    engine::LocalStoreService* local = iap ? iap->localService() : nullptr;
    if (!local) return failure("no local store service");
    if (args.size() >= 3 && args[1] == "fail") {
        // The reason arrives split into words and is rejoined with single spaces: "card" and
        // "declined" become "card declined".
        std::string reason = args[2];
        for (std::size_t i = 3; i < args.size(); ++i) reason += " " + args[i];
        local->failNextPurchase(reason);
        return {{"ok", true}, {"fail", reason}};
    }
    if (args.size() == 2 && args[1] == "hold") {
        local->holdNextPurchase();
        return {{"ok", true}, {"hold", true}};
    }
    if (args.size() == 2 && args[1] == "release") {
        const int released = local->release();
        return {{"ok", true}, {"released", released}};
    }
    return failure("iap takes \"fail REASON\", \"hold\" or \"release\"");
}
