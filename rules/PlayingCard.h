// The card model of the table: a card index of the shoe (0 to 415) and what it
// shows (rank label, suit picture and colour, centre picture, score). The card
// object in the scene keeps one of these and draws from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// An RGBA colour with channels from 0 to 1.
struct CardColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const CardColor&, const CardColor&) = default;
};

class PlayingCard {
public:
    static constexpr std::int32_t NUM_FACE_VALUES = 13;
    static constexpr std::int32_t NUM_SUITS = 4;

    // Indexed by face value: 0 is the Ace, 9 the Ten, 10 to 12 Jack, Queen, King.
    static constexpr std::array<std::string_view, NUM_FACE_VALUES> FACE_VALUE_LABELS = {
        "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static constexpr std::array<std::int32_t, NUM_FACE_VALUES> BACCARAT_SCORES = {1, 2, 3, 4, 5, 6, 7,
                                                                                  8, 9, 0, 0, 0, 0};
    // Indexed by suit.
    static constexpr std::array<std::string_view, NUM_SUITS> SUIT_SPRITES = {"diamond", "club", "heart",
                                                                             "spade"};
    static constexpr std::array<CardColor, NUM_SUITS> SUIT_COLORS = {
        CardColor{1, 0, 0, 1}, CardColor{0, 0, 0, 1}, CardColor{1, 0, 0, 1}, CardColor{0, 0, 0, 1}};

    // The deck number (index div 52) plays no part; only rank and suit matter.
    // These take card indexes from the shoe, which are never negative (the
    // unsigned arithmetic keeps any other value in range and is cheaper).
    static constexpr std::int32_t faceValueOf(std::int32_t card) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(card) % NUM_FACE_VALUES);
    }
    static constexpr std::int32_t suitOf(std::int32_t card) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(card) / NUM_FACE_VALUES % NUM_SUITS);
    }
    static constexpr std::int32_t scoreOf(std::int32_t card) {
        // A table for the shoe's own indexes spares the division on every card dealt.
        const auto index = static_cast<std::uint32_t>(card);
        return index < SHOE_SCORES.size() ? SHOE_SCORES[index] : BACCARAT_SCORES[faceValueOf(card)];
    }

    // Shows the card with that index. A negative index (never dealt by the
    // shoe) is logged and shows the card 0 instead.
    void setCard(std::int32_t card);

    std::int32_t faceValue() const { return faceValue_; }
    std::int32_t suit() const { return suit_; }

    std::int32_t baccaratScore() const { return BACCARAT_SCORES[faceValue_]; }
    // The text of both corner labels and their colour.
    std::string_view faceValueLabel() const { return FACE_VALUE_LABELS[faceValue_]; }
    CardColor suitColor() const { return SUIT_COLORS[suit_]; }
    // The picture of both corner suits.
    std::string_view suitSpriteName() const { return SUIT_SPRITES[suit_]; }
    // The centre picture: the court figure of the suit for Jack, Queen and
    // King ("queen_club"), the plain suit otherwise.
    std::string centerSpriteName() const;

private:
    static constexpr std::int32_t SHOE_CARDS = 416;
    static constexpr std::array<std::int8_t, SHOE_CARDS> SHOE_SCORES = [] {
        std::array<std::int8_t, SHOE_CARDS> scores{};
        for (std::int32_t card = 0; card < SHOE_CARDS; ++card) {
            scores[card] = static_cast<std::int8_t>(BACCARAT_SCORES[card % NUM_FACE_VALUES]);
        }
        return scores;
    }();

    std::int32_t faceValue_ = 0;
    std::int32_t suit_ = 0;
};
