/*
 * Parses the counts in one pass, cutting an entry off the front of the text at each comma and
 * returning the first problem as a message. A label is matched to its index by a linear search,
 * and that index addresses both the counts and the flags of ranks already given. The total is
 * checked once every entry has passed.
 */
#include "CardsArgument.h"

#include <array>
#include <charconv>
#include <optional>

namespace sim {

namespace {

// A rank's label as written on the cards: A, 2 … 10, J, Q, K.
std::optional<std::int32_t> rankOf(std::string_view label) {
    for (std::int32_t rank = 0; rank < PlayingCard::NUM_FACE_VALUES; ++rank) {
        if (PlayingCard::FACE_VALUE_LABELS[rank] == label) return rank;
    }
    return std::nullopt;
}

}  // namespace

// Labels longer than this are cut in messages.
std::string shownArgument(std::string_view text) {
    constexpr std::size_t LIMIT = 40;
    return text.size() <= LIMIT ? std::string(text) : std::string(text.substr(0, LIMIT)) + "...";
}

// "A=32,2=32,...": a count per rank; a rank left out counts 0. The error is the reason.
std::variant<BaccaratOdds::Composition, std::string> parseCardsArgument(std::string_view text) {
    BaccaratOdds::Composition cards{};
    // Kept apart from the counts because a rank given as 0 looks the same there as one left out:
    // "A=0,A=4" must still be refused.
    std::array<bool, PlayingCard::NUM_FACE_VALUES> seen{};
    std::int64_t total = 0;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // Without a comma the rest becomes empty, which ends the loop; a trailing comma, as in
        // "A=32,", leaves nothing either and is accepted.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) return "each entry is RANK=COUNT, not '" + shownArgument(item) + "'";
        const std::optional<std::int32_t> rank = rankOf(item.substr(0, equals));
        if (!rank) return "unknown rank '" + shownArgument(item.substr(0, equals)) + "' (ranks are A, 2 to 10, J, Q, K)";
        if (seen[*rank]) return "rank " + shownArgument(item.substr(0, equals)) + " is given twice";
        seen[*rank] = true;
        const std::string_view countText = item.substr(equals + 1);
        std::int64_t count = 0;
        const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
        // from_chars stops at the first character it cannot use, so the end is compared too: "32x"
        // yields 32 but is refused.
        if (error != std::errc() || end != countText.data() + countText.size() || count < 0 ||
            count > BaccaratOdds::MAX_CARDS) {
            return "the count of " + shownArgument(item.substr(0, equals)) + " must be a whole number from 0 to " +
                   std::to_string(BaccaratOdds::MAX_CARDS) + ", not '" + shownArgument(countText) + "'";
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


}  // namespace sim
