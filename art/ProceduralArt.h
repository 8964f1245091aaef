// The game's pictures, painted at start-up from code into four atlases: "table" (the felt and
// the spot highlights), "cards" (faces, back and the parts of a card), "chips" (rack chips,
// stack chips and coins) and "ui" (road marks, buttons, panels, badges, bars and icons), then
// the "avatars" of AvatarArt and "store" (the goods pictures of the store and rewards).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ArtSource.h"
#include "engine/render/Atlas.h"


class ProceduralArt {
public:
    static constexpr int CARD_WIDTH = 100;
    static constexpr int CARD_HEIGHT = 140;

    static std::vector<engine::Atlas> build(engine::TextRasterizer& fonts);
    // The painters in the order a back end uploads them: the interface first, so a
    // loading screen can be drawn while the table, the chips and the cards are painted.
    static engine::ArtSource painters();

    static engine::Atlas buildTable(engine::TextRasterizer& fonts);
    static engine::Atlas buildCards(engine::TextRasterizer& fonts);
    static engine::Atlas buildChips(engine::TextRasterizer& fonts);
    static engine::Atlas buildUi(engine::TextRasterizer& fonts);
    static engine::Atlas buildStore(engine::TextRasterizer& fonts);

    // The goods picture of a type ("credits", "keys", "powerups") at a package size: the type's
    // name at 0, else "sprite_store_keys_4", and for credits with the currency family's suffix,
    // "sprite_store_credits_3_gold".
    static std::string storeSpriteName(std::string_view type, int scale, std::string_view currencySuffix = {});

    // "card_" + rank label + "_" + suit sprite name for a card index (0 to 415), such as
    // "card_A_diamond" for 0 and "card_K_spade" for 51.
    static std::string cardSpriteName(int cardIndex);
    // The stack chip of a colour (0 green to 6 purple): "chipGreen" ... "chipPurple".
    static std::string chipSpriteName(int colour);
    // The rack chip with its value: "chip_green_num" ... "chip_purple_num".
    static std::string chipNumberSpriteName(int colour);

    // A picture the game asks for by resource path, drawn from an atlas sprite:
    // the store's currency pictures ("UIImages/currencies/credits_gold_3", a pile
    // of coins that grows with the package's size step, 1 to 6), from the "store" atlas.
    struct TexturePicture {
        std::string path;
        std::string atlas;
        std::string sprite;
    };
    static std::vector<TexturePicture> texturePictures();
};

