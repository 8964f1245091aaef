/*
 * Gives access to the session's single store configuration and maps a currency family to its
 * picture suffix, which is empty for credits.
 */
#include "app/StoreConfig.h"
#include "storage/GameSession.h"

std::string_view StoreConfig::currencySuffix(StoreCurrencySprites sprites) {
    switch (sprites) {
        case StoreCurrencySprites::Coins: return "_gold";
        case StoreCurrencySprites::Chips: return "_chips";
        case StoreCurrencySprites::Cash: return "_cash";
        case StoreCurrencySprites::Credits: return "";
    }
    return "";
}

StoreConfig& StoreConfig::current() { return halvorn::storage::GameSession::current().get<StoreConfig>(); }
