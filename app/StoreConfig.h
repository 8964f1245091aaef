// The store's configuration for one game: the kinds of goods that get a store
// tab (in tab order, also the currencies the displays show) and which family of
// currency pictures the game uses. One per process, like the game's other
// configuration assets.
#pragma once

#include <string_view>
#include <vector>

#include "rules/StoreKinds.h"

struct StoreConfig {
    std::vector<Consumable> availablePurchases{Consumable::credits};
    StoreCurrencySprites mainCurrencyType = StoreCurrencySprites::Coins;

    // The suffix of the credit pictures of a currency family: "_gold" for coins,
    // "_chips", "_cash", and nothing for plain credits.
    static std::string_view currencySuffix(StoreCurrencySprites sprites);
    // The configuration of the game's session (tests may change it).
    static StoreConfig& current();
};
