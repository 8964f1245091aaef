// `baccarat-sim odds [--decks D | --cards A=N,2=N,...,K=N]`: the exact odds of a
// round from a full shoe or from any cards left in one, and the exact return of
// each spot under the table's settlement.
#include <array>
#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "Commands.h"
#include "rules/BaccaratOdds.h"

namespace sim {

namespace {

constexpr const char* SPOT_KEYS[BET_CHOICES_NUMBER] = {"player",      "banker",      "tie",
                                                       "player_pair", "banker_pair", "natural"};

int fail(const std::string& message) {
    std::cerr << "baccarat-sim odds: " << message << "\n";
    return 2;
}

std::optional<std::int32_t> parseDecks(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < BaccaratOdds::MIN_DECKS || value > BaccaratOdds::MAX_DECKS) return std::nullopt;
    return value;
}

// A rank's label as written on the cards: A, 2 … 10, J, Q, K.
std::optional<std::int32_t> rankOf(std::string_view label) {
    for (std::int32_t rank = 0; rank < PlayingCard::NUM_FACE_VALUES; ++rank) {
        if (PlayingCard::FACE_VALUE_LABELS[rank] == label) return rank;
    }
    return std::nullopt;
}

// Labels longer than this are cut in messages.
std::string shown(std::string_view text) {
    constexpr std::size_t LIMIT = 40;
    return text.size() <= LIMIT ? std::string(text) : std::string(text.substr(0, LIMIT)) + "...";
}

// "A=32,2=32,...": a count per rank; a rank left out counts 0. The error is the reason.
std::variant<BaccaratOdds::Composition, std::string> parseCards(std::string_view text) {
    BaccaratOdds::Composition cards{};
    std::array<bool, PlayingCard::NUM_FACE_VALUES> seen{};
    std::int64_t total = 0;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) return "each entry is RANK=COUNT, not '" + shown(item) + "'";
        const std::optional<std::int32_t> rank = rankOf(item.substr(0, equals));
        if (!rank) return "unknown rank '" + shown(item.substr(0, equals)) + "' (ranks are A, 2 to 10, J, Q, K)";
        if (seen[*rank]) return "rank " + shown(item.substr(0, equals)) + " is given twice";
        seen[*rank] = true;
        const std::string_view countText = item.substr(equals + 1);
        std::int64_t count = 0;
        const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
        if (error != std::errc() || end != countText.data() + countText.size() || count < 0 ||
            count > BaccaratOdds::MAX_CARDS) {
            return "the count of " + shown(item.substr(0, equals)) + " must be a whole number from 0 to " +
                   std::to_string(BaccaratOdds::MAX_CARDS) + ", not '" + shown(countText) + "'";
        }
        cards[*rank] = count;
        total += count;
    }
    if (total < BaccaratOdds::MIN_CARDS || total > BaccaratOdds::MAX_CARDS) {
        return "the cards must number from " + std::to_string(BaccaratOdds::MIN_CARDS) + " to " +
               std::to_string(BaccaratOdds::MAX_CARDS) + ", not " + std::to_string(total);
    }
    return cards;
}

}  // namespace

int runOdds(const Args& args) {
    std::int32_t decks = 8;
    std::optional<BaccaratOdds::Composition> cards;
    bool decksGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--decks" && args[i] != "--cards") return fail("unknown argument '" + shown(args[i]) + "'");
        if (i + 1 >= args.size()) return fail(args[i] + " needs a value");
        if (decksGiven || cards) return fail("give one of --decks and --cards, once");
        if (args[i] == "--cards") {
            auto parsed = parseCards(args[++i]);
            if (auto* reason = std::get_if<std::string>(&parsed)) return fail("--cards: " + *reason);
            cards = std::get<BaccaratOdds::Composition>(parsed);
            continue;
        }
        const std::optional<std::int32_t> parsed = parseDecks(args[++i]);
        if (!parsed) {
            return fail("--decks must be a whole number from " + std::to_string(BaccaratOdds::MIN_DECKS) + " to " +
                        std::to_string(BaccaratOdds::MAX_DECKS) + ", not '" + shown(args[i]) + "'");
        }
        decks = *parsed;
        decksGiven = true;
    }

    const std::optional<BaccaratOdds> odds = cards ? BaccaratOdds::compute(*cards) : BaccaratOdds::compute(decks);
    if (!odds) return fail("cannot compute the odds of that shoe");

    nlohmann::ordered_json out;
    // A composition that is not whole decks has no deck count.
    if (odds->decks() > 0) {
        out["decks"] = odds->decks();
    } else {
        out["decks"] = nullptr;
    }
    out["cards"] = odds->cards();
    out["combinations"] = {{"banker", odds->resultCount(ResultCode::BANKER)},
                           {"player", odds->resultCount(ResultCode::PLAYER)},
                           {"tie", odds->resultCount(ResultCode::DRAW)}};
    out["total"] = odds->total();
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
    const auto returned = odds->expectedReturn(stakes);
    nlohmann::ordered_json returns;
    for (std::int32_t spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        returns[SPOT_KEYS[spot]] = returned[spot].toDouble();
    }
    out["return"] = returns;
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace sim
