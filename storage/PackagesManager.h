// The catalogue the store sells: the built-in credit and special package
// tables, each entry a small map read through JsonDictionary views that share
// the entries (built once on first use, never changed), and the lookups the
// store, the upsells and the reward features use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/JsonDictionary.h"

class PackagesManager {
public:
    static constexpr const char* CREDITS = "credits";
    static constexpr const char* KEYS = "keys";
    static constexpr const char* POWERUPS = "powerups";
    static constexpr const char* EGGS = "eggs";
    static constexpr const char* BUNDLES = "bundles";
    static constexpr const char* SPECIAL = "special";
    static constexpr const char* PRICE = "sale_price";

    // The credits of the seven credit packages, in table order.
    static constexpr int CP1 = 500;
    static constexpr int CP2 = 3000;
    static constexpr int CP3 = 8000;
    static constexpr int CP4 = 18000;
    static constexpr int CP5 = 50000;
    static constexpr int CP6 = 75000;
    static constexpr int CP7 = 250000;

    using Package = halvorn::storage::JsonDictionary;

    // One view per entry of the kind's table, in table order; none for a kind
    // without a table ("keys", "powerups", "eggs", "bundles"). Any word but
    // those and "special" reads the credit table.
    static std::optional<std::vector<Package>> GetPackages(std::string_view kind);
    static std::optional<std::vector<Package>> GetPackagesByType(std::string_view kind) { return GetPackages(kind); }
    // The entry at `index` of the kind's table; none (logged) outside it.
    static std::optional<Package> GetPackageByIndex(std::string_view kind, int index);
    // The entry whose "id" is exactly `id`, in the table of its inferred kind;
    // none, with the error "No package found for id …", when absent.
    static std::optional<Package> GetPackageById(std::string_view id);
    static std::string InferPackageKind(std::string_view id);
    // The package's amount scaled by its bonus percentage: 1."bonus" times the
    // integer under `amountKey` (100 when absent), rounded half to even.
    static long long GetTotalAmountByPackage(const Package& package, std::string_view amountKey = "amount");
};
