/*
 * Turns the table's squeeze into JSON for the driver and carries out its peel command. Both return
 * their answer as JSON, and a command that fails changes no card.
 */
#include "scenes/SqueezeState.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "table/Baccarat.h"
#include "table/CardSqueeze.h"
#include "table/SqueezeSetting.h"
#include "table/TablePresenter.h"

using nlohmann::json;

json SqueezeState::report(Baccarat* table) {
    json cards = json::array();
    std::int32_t hand = -1;
    if (table) {
        // Outside a round the hand stays -1, which is reported as null.
        hand = table->isRoundInProgress() ? table->squeezedHand() : -1;
        for (engine::GameObject* card : table->view().squeezeCards()) {
            const auto* squeeze = card->getComponent<CardSqueeze>();
            cards.push_back({{"name", card->name()},
                             {"fraction", squeeze->fraction()},
                             {"seconds_left", squeeze->secondsLeft()}});
        }
    }
    return {{"on", SqueezeSetting::IsOn()},
            {"hand", hand == PLAYER_HAND_1 ? json("player") : hand == BANKER_HAND ? json("banker") : json(nullptr)},
            {"waiting", cards}};
}

json SqueezeState::command(const std::vector<std::string>& args) {
    const auto failure = [](const std::string& error) { return json{{"ok", false}, {"error", error}}; };
    // args[0] is the command word itself, so two arguments make three entries.
    if (args.size() != 3) return failure("squeeze takes a card's name and a share from 0 to 1");
    float share = -1;
    const std::string& text = args[2];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), share);
    // The whole text must be the number, so "0.5x" fails. The range test is negated so that NaN,
    // for which both comparisons are false, is refused too.
    if (error != std::errc() || end != text.data() + text.size() || !(share >= 0 && share <= 1))
        return failure("squeeze takes a share from 0 to 1, not '" + text + "'");
    engine::Engine& engine = engine::Engine::current();
    engine::GameObject* card = engine.findByName(args[1], true);
    CardSqueeze* squeeze = card ? card->getComponent<CardSqueeze>() : nullptr;
    if (!squeeze || squeeze->revealed()) return failure("no card waiting to be squeezed named " + args[1]);
    squeeze->peel(PeelEdge::Bottom, share);
    // One frame runs before the fraction and the time are read.
    engine.frame();
    return {{"ok", true}, {"card", args[1]}, {"fraction", squeeze->fraction()}, {"time", engine.clock().time()}};
}
