// `baccarat-sim play --rounds N [--seed S] [--threads T] [--stake SPOT=CREDITS]... [--cards A=..,..]
// [--knobs FILE]`: plays rounds from the table's shoe, settles them with the table's
// settlement and the knobs' payouts, and reports how often each outcome came and what each spot
// returned. With --cards every round is dealt from a fresh shuffle of exactly
// those cards (no burn), the shoe whose odds `odds --cards` prints.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "CardsArgument.h"
#include "Commands.h"
#include "KnobsArgument.h"
#include "base/Credits.h"
#include "base/NumberFormat.h"
#include "rules/RoundSimulator.h"

namespace sim {

namespace {

constexpr const char* SPOT_KEYS[BET_CHOICES_NUMBER] = {"player",      "banker",      "tie",
                                                       "player_pair", "banker_pair", "natural"};
constexpr std::int32_t MAX_THREADS = 256;
// With stakes up to the game's credit ceiling, the credits returned over this
// many rounds (at most twelve times the stakes each) stay inside the decimal's
// range: 10^9 rounds × 12 × 10^18 credits is about 1.2 × 10^28 of 7.9 × 10^28.
constexpr std::int64_t MAX_ROUNDS = 1'000'000'000;

int fail(const std::string& message) {
    std::cerr << "baccarat-sim play: " << message << "\n";
    return 2;
}

template <class T>
std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> spotNamed(const std::string& name) {
    for (std::int32_t spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        if (name == SPOT_KEYS[spot]) return spot;
    }
    return std::nullopt;
}

// The seed of each shoe's generator: the given seed for the first, and
// well-mixed others, so that no two shoes share a stream.
std::uint64_t shoeSeed(std::uint64_t seed, std::int32_t shoe) {
    if (shoe == 0) return seed;
    std::uint64_t z = seed ^ (0xD1B54A32D192ED03ull * static_cast<std::uint64_t>(shoe));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Options {
    std::int64_t rounds = 0;
    std::uint64_t seed = 0;
    std::int32_t threads = 1;
    Stakes stakes{};
    std::optional<BaccaratOdds::Composition> cards;
    std::optional<std::string> knobs;
};

// Reads the arguments into options, or gives the message that says what is wrong.
std::optional<std::string> parse(const Args& args, Options& options) {
    bool haveRounds = false;
    bool haveSeed = false;
    bool haveThreads = false;
    bool haveStake = false;
    std::array<bool, BET_CHOICES_NUMBER> staked{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name != "--rounds" && name != "--seed" && name != "--threads" && name != "--stake" &&
            name != "--cards" && name != "--knobs") {
            return "unknown argument '" + shownArgument(name) + "'";
        }
        if (i + 1 >= args.size()) return name + " needs a value";
        const std::string& value = args[++i];
        // Each option once, as each stake: a second value would silently replace the first.
        bool& given = name == "--rounds" ? haveRounds : name == "--seed" ? haveSeed : haveThreads;
        if (name != "--stake" && name != "--cards" && name != "--knobs" && given) return name + " is given twice";
        if (name == "--knobs") {
            if (options.knobs) return "--knobs is given twice";
            options.knobs = value;
        } else if (name == "--cards") {
            if (options.cards) return "--cards is given twice";
            auto parsed = parseCardsArgument(value);
            if (auto* reason = std::get_if<std::string>(&parsed)) return "--cards: " + *reason;
            options.cards = std::get<BaccaratOdds::Composition>(parsed);
        } else if (name == "--rounds") {
            const auto rounds = parseWhole<std::uint64_t>(value);
            if (!rounds || *rounds < 1 || *rounds > static_cast<std::uint64_t>(MAX_ROUNDS)) {
                return "--rounds must be a whole number from 1 to " + base::formatNumber(base::Decimal(MAX_ROUNDS), "#,##0") +
                       ", not '" + value + "'";
            }
            options.rounds = static_cast<std::int64_t>(*rounds);
            haveRounds = true;
        } else if (name == "--seed") {
            const auto seed = parseWhole<std::uint64_t>(value);
            if (!seed) return "--seed must be a whole number from 0 to 18446744073709551615, not '" + value + "'";
            options.seed = *seed;
            haveSeed = true;
        } else if (name == "--threads") {
            const auto threads = parseWhole<std::int32_t>(value);
            if (!threads || *threads < 1 || *threads > MAX_THREADS) {
                return "--threads must be a whole number from 1 to " + std::to_string(MAX_THREADS) + ", not '" +
                       value + "'";
            }
            options.threads = *threads;
            haveThreads = true;
        } else {
            const std::size_t equals = value.find('=');
            const std::optional<std::int32_t> spot =
                equals == std::string::npos ? std::nullopt : spotNamed(value.substr(0, equals));
            if (!spot) {
                return "--stake takes SPOT=CREDITS with SPOT one of player, banker, tie, player_pair, "
                       "banker_pair, natural, not '" +
                       value + "'";
            }
            const std::optional<base::Decimal> credits = base::Decimal::parse(value.substr(equals + 1));
            if (!credits || credits->isNegative() || *credits > base::MAX_CREDITS) {
                return "--stake " + value.substr(0, equals) +
                       " needs a credit amount of 0 or more and at most " +
                       base::formatNumber(base::MAX_CREDITS, "#,##0") + " (the most a player can hold), in digits, not '" +
                       value.substr(equals + 1) + "'";
            }
            if (staked[*spot]) return "--stake " + value.substr(0, equals) + " is given twice";
            staked[*spot] = true;
            options.stakes[*spot] = *credits;
            haveStake = true;
        }
    }
    if (!haveRounds) return "--rounds is required";
    if (!haveStake) options.stakes.fill(100);
    if (!haveSeed) {
        std::random_device device;
        options.seed = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                       static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return std::nullopt;
}

}  // namespace

int runPlay(const Args& args) {
    Options options;
    if (const std::optional<std::string> error = parse(args, options)) return fail(*error);
    const auto payouts = payoutsFromKnobs(options.knobs);
    if (const auto* reason = std::get_if<std::string>(&payouts)) return fail(*reason);
    const TablePayouts& paid = std::get<TablePayouts>(payouts);

    // One shoe per thread, each with its own generator and its share of rounds.
    std::vector<RoundTally> tallies(static_cast<std::size_t>(options.threads));
    std::vector<std::int64_t> shoes(static_cast<std::size_t>(options.threads));
    const auto started = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> workers;
        for (std::int32_t t = 0; t < options.threads; ++t) {
            const std::int64_t share =
                options.rounds / options.threads + (t < options.rounds % options.threads ? 1 : 0);
            workers.emplace_back([&tallies, &shoes, &options, share, t] {
                base::Random random(shoeSeed(options.seed, t));
                RoundSimulator simulator = options.cards ? RoundSimulator(random, *options.cards)
                                                         : RoundSimulator(random);
                // Counted on the thread's own stack: tallies side by side in
                // one vector would share cache lines between threads.
                RoundTally tally;
                simulator.play(share, tally);
                tallies[static_cast<std::size_t>(t)] = tally;
                shoes[static_cast<std::size_t>(t)] = simulator.shoesStarted();
            });
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    RoundTally all;
    std::int64_t shoeCount = 0;
    for (std::size_t t = 0; t < tallies.size(); ++t) {
        all += tallies[t];
        shoeCount += shoes[t];
    }
    const auto rounds = static_cast<double>(all.rounds);
    const std::int64_t counts[BET_CHOICES_NUMBER] = {
        all.resultCount(ResultCode::PLAYER), all.resultCount(ResultCode::BANKER),
        all.resultCount(ResultCode::DRAW),   all.playerPairCount(),
        all.bankerPairCount(),               all.naturalCount()};
    const auto returned = all.returned(options.stakes, paid);

    nlohmann::ordered_json out;
    out["rounds"] = all.rounds;
    out["threads"] = options.threads;
    out["seed"] = options.seed;
    out["seconds"] = seconds;
    out["rounds_per_second"] = seconds > 0 ? rounds / seconds : 0.0;
    out["shoes"] = shoeCount;
    if (options.cards) {
        std::int64_t cards = 0;
        for (const std::int64_t count : *options.cards) cards += count;
        out["cards"] = cards;
    }
    nlohmann::ordered_json frequency;
    for (std::int32_t spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        frequency[SPOT_KEYS[spot]] = static_cast<double>(counts[spot]) / rounds;
    }
    out["frequency"] = frequency;
    out["natural_pays"] = paid.naturalToOne.toDouble();
    // Credits returned on a spot over credits staked on it; nothing to say
    // for a spot without a stake.
    nlohmann::ordered_json returns;
    for (std::int32_t spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        const base::Decimal& stake = options.stakes[spot];
        if (stake.isZero()) {
            returns[SPOT_KEYS[spot]] = nullptr;
        } else {
            returns[SPOT_KEYS[spot]] = (returned[spot] / (stake * base::Decimal(all.rounds))).toDouble();
        }
    }
    out["return"] = returns;
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace sim
