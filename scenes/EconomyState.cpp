/*
 * Gathers a JSON snapshot of the bonus, VIP, alert and store state from live singletons and the
 * player, and switches the device's reachability on command. Each helper builds one section and
 * returns JSON null when its source is absent, so report() keeps the same four keys whatever
 * exists. The helpers only read; networkCommand() is the one that changes anything.
 */
#include "scenes/EconomyState.h"

#include "ads/VideoAdsAlertBox.h"
#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "progression/BonusCollectEffect.h"
#include "progression/VIPBarDisplay.h"
#include "store/VipHandler.h"
#include "rules/Economy.h"
#include "rules/PeriodicBonus.h"
#include "storage/Player.h"
#include "store/StoreClosedContextHandler.h"

using nlohmann::json;

namespace {

json bonus() {
    const BonusCollectEffect* effect = BonusCollectEffect::Instance();
    if (!effect || !effect->isDataReady) return nullptr;
    // The rule as of this moment: the button itself refreshes every half second.
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    const int collected = player ? player->bonuses_collected : 0;
    // Read once, so that state, amount, pips and remaining all describe the same side of the
    // timer.
    const bool ready = effect->isReady();
    const engine::ui::Label* amount = effect->amountLabel.get();
    // The amount changes type with the state: a value worked out from the rule when ready,
    // otherwise the text now on the button's label, or "" without a label.
    return {{"state", ready ? BonusCollectEffect::STATE_COLLECT : BonusCollectEffect::STATE_TIMER},
            {"amount", ready ? json(PeriodicBonus::amount(collected, Economy::periodicCreditBonus,
                                                              BonusCollectEffect::doubleBonusHour()))
                             : json(amount ? amount->text() : "")},
            {"pips", PeriodicBonus::pips(collected, ready)},
            {"remaining", ready ? "" : effect->remainingText()}};
}

json vip() {
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    if (!player) return nullptr;
    const bool top = VipHandler::IsMaxLevel(*player);
    json out = {{"level", VipHandler::GetVIPLevel(*player)},
                {"progress_text", top ? VIPBarDisplay::MAXIMUM_TEXT : VipHandler::GetVIPProgressInfo(*player)},
                {"bar", VipHandler::GetLevelProgressPercent(*player)}};
    // Without an engine or a bar in the scene, shown_level and sweeps are left out rather than set
    // to null.
    if (engine::Engine::exists())
        if (const auto* bar = engine::Engine::current().findObjectOfType<VIPBarDisplay>(true)) {
            // The text on screen, kept apart from "level", which is computed from the player, so
            // the two can be compared.
            const engine::ui::Label* level = bar->vipLevel.get();
            out["shown_level"] = level ? level->text() : "";
            out["sweeps"] = bar->sweeps();
        }
    return out;
}

json alert() {
    const VideoAdsAlertBox* box = VideoAdsAlertBox::Instance();
    const VideoAdsAlertBox::MessageBoxMessage* message = box ? box->current() : nullptr;
    if (!message) return nullptr;
    return {{"title", message->Title}, {"message", message->Message}};
}

}  // namespace

json EconomyState::report() {
    const StoreClosedContextHandler* context = StoreClosedContextHandler::Instance();
    return {{"bonus", bonus()},
            {"vip", vip()},
            {"alert", alert()},
            {"store_context", context ? json(std::string(storeOpenedContextName(context->Context))) : json(nullptr)}};
}

json EconomyState::networkCommand(const std::vector<std::string>& args) {
    // args[0] is the command word itself, so "network on" has size 2. The size test comes first
    // because it guards the reads of args[1]; the match is case-sensitive, and a refused call
    // leaves reachability unchanged.
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off"))
        return {{"ok", false}, {"error", "network takes \"on\" or \"off\""}};
    const bool on = args[1] == "on";
    engine::Engine::current().device().setReachability(on ? engine::Reachability::ReachableViaLocalAreaNetwork
                                                           : engine::Reachability::NotReachable);
    return {{"ok", true}, {"network", on}};
}
