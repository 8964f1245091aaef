// `baccarat-sim odds [--decks D | --cards A=N,2=N,...,K=N] [--knobs FILE]`: the exact
// odds of a round from a full shoe or from any cards left in one, and the exact
// return of each spot under the table's settlement with the knobs' payouts.
#include <array>
#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "CardsArgument.h"
#include "Commands.h"
#include "KnobsArgument.h"
#include "rules/BaccaratOdds.h"

namespace sim {

namespace {

// The JSON keys are indexed by spot, so their order must match the counts array in runOdds() and
// the order of the stakes.
constexpr const char* SPOT_KEYS[BET_CHOICES_NUMBER] = {"player",      "banker",      "tie",
                                                       "player_pair", "banker_pair", "natural"};

int fail(const std::string& message) {
    std::cerr << "baccarat-sim odds: " << message << "\n";
    return 2;
}

std::optional<std::int32_t> parseDecks(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "8x" stops before the x and is refused. An empty text
    // gives an error from from_chars.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < BaccaratOdds::MIN_DECKS || value > BaccaratOdds::MAX_DECKS) return std::nullopt;
    return value;
}

}  // namespace

int runOdds(const Args& args) {
    std::int32_t decks = 8;
    std::optional<BaccaratOdds::Composition> cards;
    bool decksGiven = false;
    std::optional<std::string> knobs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The name is checked before its value, so an unknown last argument is reported as unknown
        // and not as lacking a value.
        if (args[i] != "--decks" && args[i] != "--cards" && args[i] != "--knobs")
            return fail("unknown argument '" + shownArgument(args[i]) + "'");
        if (i + 1 >= args.size()) return fail(args[i] + " needs a value");
        if (args[i] == "--knobs") {
            if (knobs) return fail("--knobs is given twice");
            // Taking the value moves i onto it, and the loop's own step then goes to the next
            // name.
            knobs = args[++i];
            continue;
        }
        // Refuses the two options together in either order, and either one repeated. decksGiven is
        // needed because decks already holds its default of 8 and cannot show whether it was
        // given.
        if (decksGiven || cards) return fail("give one of --decks and --cards, once");
        if (args[i] == "--cards") {
            auto parsed = parseCardsArgument(args[++i]);
            if (auto* reason = std::get_if<std::string>(&parsed)) return fail("--cards: " + *reason);
            cards = std::get<BaccaratOdds::Composition>(parsed);
            continue;
        }
        const std::optional<std::int32_t> parsed = parseDecks(args[++i]);
        if (!parsed) {
            // By now i stands on the value, so args[i] is the refused text and not "--decks".
            return fail("--decks must be a whole number from " + std::to_string(BaccaratOdds::MIN_DECKS) + " to " +
                        std::to_string(BaccaratOdds::MAX_DECKS) + ", not '" + shownArgument(args[i]) + "'");
        }
        decks = *parsed;
        decksGiven = true;
    }

    // The document is read only after all arguments have passed. Its notices go to standard error,
    // which leaves standard output to the JSON alone.
    const auto payouts = payoutsFromKnobs(knobs);
    if (const auto* reason = std::get_if<std::string>(&payouts)) return fail(*reason);
    // Both forms of compute() can give no result, so the check below covers a composition as well
    // as a deck count.
    const std::optional<BaccaratOdds> odds = cards ? BaccaratOdds::compute(*cards) : BaccaratOdds::compute(decks);
    if (!odds) return fail("cannot compute the odds of that shoe");

    // The ordered type prints the keys in the order they are added here.
    nlohmann::ordered_json out;
    // A composition that is not whole decks has no deck count.
    if (odds->decks() > 0) {
        out["decks"] = odds->decks();
    } else {
        // The key is written as null rather than left out, so the output has the same keys for
        // every shoe.
        out["decks"] = nullptr;
    }
    out["cards"] = odds->cards();
    out["combinations"] = {{"banker", odds->resultCount(ResultCode::BANKER)},
                           {"player", odds->resultCount(ResultCode::PLAYER)},
                           {"tie", odds->resultCount(ResultCode::DRAW)}};
    out["total"] = odds->total();
    // Listed in the order of SPOT_KEYS, Player first, unlike the combinations above, which start
    // with the Banker. Swapping two entries would put a probability under the wrong key without
    // any error.
    const std::int64_t counts[BET_CHOICES_NUMBER] = {
        odds->resultCount(ResultCode::PLAYER), odds->resultCount(ResultCode::BANKER),
        odds->resultCount(ResultCode::DRAW),   odds->playerPairCount(),
        odds->bankerPairCount(),               odds->naturalCount()};
    nlohmann::ordered_json probability;
    for (std::int32_t spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        probability[SPOT_KEYS[spot]] = odds->probability(counts[spot]);
    }
    out["probability"] = probability;

    // Whole hundreds on every spot, so that the Banker's truncation to whole
    // credits never drops anything.
    Stakes stakes{};
    stakes.fill(100);
    const TablePayouts& paid = std::get<TablePayouts>(payouts);
    // The ratio in use is printed with the results, so a fallback to the default payouts can be
    // seen in the output too.
    out["natural_pays"] = paid.naturalToOne.toDouble();
    const auto returned = odds->expectedReturn(stakes, paid);
    nlohmann::ordered_json returns;
    for (std::int32_t spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        // The exact values become doubles only here, for printing.
        returns[SPOT_KEYS[spot]] = returned[spot].toDouble();
    }
    out["return"] = returns;
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace sim
