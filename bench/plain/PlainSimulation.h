// The yardstick for the simulator's speed: the plainest eight-deck punto banco
// simulation, written on its own without any of the game's code and with 32-bit
// arithmetic throughout the deal (a 32-bit generator, xoshiro128**, and a 32-bit
// remainder for the card's place). A shoe of card scores and ranks drawn by a
// partial Fisher-Yates swap, reshuffled at six cards or fewer and burned as the
// table burns (the first card's value, tens and court cards 10, more cards face
// down), the third-card rules written out as the dealer reads them, every round
// counted by its outcome and the counts settled at the end.
#pragma once

#include <array>
#include <cstdint>

namespace plain {

class Generator32 {
public:
    explicit Generator32(std::uint64_t seed) {
        for (std::uint32_t& word : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = static_cast<std::uint32_t>(z ^ (z >> 31));
        }
    }
    std::uint32_t next() {
        const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint32_t t = state_[1] << 9;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 11);
        return result;
    }

private:
    static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t state_[4];
};

inline constexpr std::uint32_t CARDS = 8 * 52;

class Shoe {
public:
    explicit Shoe(std::uint64_t seed) : random_(seed) {
        for (std::uint32_t card = 0; card < CARDS; ++card) {
            const std::uint32_t rank = card % 13;  // 0 ace ... 12 king
            ranks_[card] = static_cast<std::uint8_t>(rank);
            scores_[card] = static_cast<std::uint8_t>(rank < 9 ? rank + 1 : 0);
        }
        shuffle();
    }
    // All cards back, then the burn.
    void shuffle() {
        left_ = CARDS;
        const std::uint32_t first = draw();
        const std::uint32_t burn = ranks_[first] + 1 < 10 ? ranks_[first] + 1 : 10;
        for (std::uint32_t i = 0; i < burn; ++i) draw();
    }
    bool low() const { return left_ <= 6; }
    // The place of a card taken from the cards left; it trades places with the last of them.
    std::uint32_t draw() {
        const std::uint32_t pick = random_.next() % left_;
        --left_;
        const std::uint8_t score = scores_[pick], rank = ranks_[pick];
        scores_[pick] = scores_[left_];
        ranks_[pick] = ranks_[left_];
        scores_[left_] = score;
        ranks_[left_] = rank;
        return left_;
    }
    std::uint32_t score(std::uint32_t at) const { return scores_[at]; }
    std::uint32_t rank(std::uint32_t at) const { return ranks_[at]; }

private:
    Generator32 random_;
    std::array<std::uint8_t, CARDS> scores_{};
    std::array<std::uint8_t, CARDS> ranks_{};
    std::uint32_t left_ = CARDS;
};

// Outcomes numbered winner × 8 + natural × 4 + player pair × 2 + banker pair,
// the winner 0 player, 1 tie, 2 banker.
using Counts = std::array<std::int64_t, 24>;

inline void playRounds(Shoe& shoe, std::int64_t rounds, Counts& counts) {
    for (std::int64_t i = 0; i < rounds; ++i) {
        if (shoe.low()) shoe.shuffle();
        const std::uint32_t p1 = shoe.draw(), b1 = shoe.draw(), p2 = shoe.draw(), b2 = shoe.draw();
        const bool playerPair = shoe.rank(p1) == shoe.rank(p2);
        const bool bankerPair = shoe.rank(b1) == shoe.rank(b2);
        std::uint32_t player = (shoe.score(p1) + shoe.score(p2)) % 10;
        std::uint32_t banker = (shoe.score(b1) + shoe.score(b2)) % 10;
        const bool natural = player >= 8 || banker >= 8;
        if (!natural) {
            if (player <= 5) {
                const std::uint32_t third = shoe.score(shoe.draw());
                player = (player + third) % 10;
                bool bankerDraws = false;
                switch (banker) {
                    case 0: case 1: case 2: bankerDraws = true; break;
                    case 3: bankerDraws = third != 8; break;
                    case 4: bankerDraws = third >= 2 && third <= 7; break;
                    case 5: bankerDraws = third >= 4 && third <= 7; break;
                    case 6: bankerDraws = third == 6 || third == 7; break;
                    default: break;
                }
                if (bankerDraws) banker = (banker + shoe.score(shoe.draw())) % 10;
            } else if (banker <= 5) {
                banker = (banker + shoe.score(shoe.draw())) % 10;
            }
        }
        const std::uint32_t winner = player > banker ? 0 : player == banker ? 1 : 2;
        ++counts[winner * 8 + (natural ? 4 : 0) + (playerPair ? 2 : 0) + (bankerPair ? 1 : 0)];
    }
}

// Hundredths of a stake returned on each spot (player, banker, tie, player
// pair, banker pair, natural) over the counted rounds, one stake a spot a round.
inline std::array<std::int64_t, 6> settle(const Counts& counts) {
    std::array<std::int64_t, 6> returned{};
    for (std::uint32_t outcome = 0; outcome < counts.size(); ++outcome) {
        const std::int64_t n = counts[outcome];
        const std::uint32_t winner = outcome / 8;
        returned[0] += n * (winner == 0 ? 200 : winner == 1 ? 100 : 0);
        returned[1] += n * (winner == 2 ? 195 : winner == 1 ? 100 : 0);
        returned[2] += n * (winner == 1 ? 900 : 0);
        returned[3] += n * ((outcome & 2) != 0 ? 1200 : 0);
        returned[4] += n * ((outcome & 1) != 0 ? 1200 : 0);
        returned[5] += n * ((outcome & 4) != 0 && winner != 1 ? 1000 : 0);
    }
    return returned;
}

}  // namespace plain
