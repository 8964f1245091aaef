/*
 * Serves the store's catalogue from two fixed tables, one of credit packages and one of special
 * packages. Each lookup first turns a kind into a table through tableFor, where null means the
 * kind has none, and then wraps entries as Package views. Finding by id infers the kind from the
 * id first, so only that one table is searched. The views share the table's entries, so a change
 * made to an entry would show in each later lookup.
 */
#include "storage/PackagesManager.h"

#include <cmath>
#include <memory>
#include <variant>

#include "base/Log.h"
#include "rules/StoreKinds.h"
#include "storage/TextNumbers.h"

using halvorn::storage::Json;

namespace {

using Table = std::vector<std::shared_ptr<Json>>;

struct CreditRow {
    const char* id;
    int credits;
    const char* price;
};

constexpr CreditRow CREDIT_ROWS[] = {
    {"baccarat_credits1", PackagesManager::CP1, "1.99"},   {"baccarat_credits2", PackagesManager::CP2, "4.99"},
    {"baccarat_credits3", PackagesManager::CP3, "9.99"},   {"baccarat_credits4", PackagesManager::CP4, "19.99"},
    {"baccarat_credits5", PackagesManager::CP5, "49.99"},  {"baccarat_credits6", PackagesManager::CP6, "99.99"},
    {"baccarat_credits7", PackagesManager::CP7, "199.99"},
};

// The local static is filled by the lambda on the first call, and C++ makes that initialisation
// happen once even with several threads. Both prices start equal because a row holds a single
// price.
const Table& creditTable() {
    static const Table table = [] {
        Table rows;
        for (const CreditRow& row : CREDIT_ROWS) {
            Json entry = Json::object();
            entry["id"] = row.id;
            entry["credits"] = row.credits;
            entry["regular_price"] = row.price;
            entry["sale_price"] = row.price;
            rows.push_back(std::make_shared<Json>(std::move(entry)));
        }
        return rows;
    }();
    return table;
}

const Table& specialTable() {
    static const Table table = [] {
        Table rows;
        for (const auto& [id, price] : {std::pair{"removeads", "2.99"}, std::pair{"moreballs", "0.99"}}) {
            Json entry = Json::object();
            entry["id"] = id;
            entry["credits"] = 0;
            entry["regular_price"] = price;
            entry["on_sale"] = false;
            entry["sale_price"] = price;
            rows.push_back(std::make_shared<Json>(std::move(entry)));
        }
        return rows;
    }();
    return table;
}

// Null is a normal answer here: GetPackages turns it into nullopt without logging, while the
// lookups by index and by id log an error.
const Table* tableFor(std::string_view kind) {
    if (kind == PackagesManager::KEYS || kind == PackagesManager::POWERUPS || kind == PackagesManager::EGGS ||
        kind == PackagesManager::BUNDLES)
        return nullptr;
    if (kind == PackagesManager::SPECIAL) return &specialTable();
    return &creditTable();
}

}  // namespace

std::optional<std::vector<PackagesManager::Package>> PackagesManager::GetPackages(std::string_view kind) {
    const Table* table = tableFor(kind);
    if (!table) return std::nullopt;
    std::vector<Package> views;
    views.reserve(table->size());
    for (const auto& entry : *table) views.emplace_back(entry);
    return views;
}

std::optional<PackagesManager::Package> PackagesManager::GetPackageByIndex(std::string_view kind, int index) {
    const Table* table = tableFor(kind);
    // The negative test must come before the cast to size_t below, which would turn -1 into a huge
    // index. For the seven credit rows, 0 to 6 pass.
    if (!table || index < 0 || index >= static_cast<int>(table->size())) {
        base::Log::error("PackagesManager :: no package at " + std::to_string(index) + " of " + std::string(kind));
        return std::nullopt;
    }
    return Package((*table)[static_cast<std::size_t>(index)]);
}

std::optional<PackagesManager::Package> PackagesManager::GetPackageById(std::string_view id) {
    if (const Table* table = tableFor(InferPackageKind(id)))
        for (const auto& entry : *table)
            if (const auto found = entry->find("id"); found != entry->end() && found->is_string() &&
                                                      found->get_ref<const std::string&>() == id)
                return Package(entry);
    base::Log::error("No package found for id " + std::string(id));
    return std::nullopt;
}

std::string PackagesManager::InferPackageKind(std::string_view id) { return std::string(inferPackageKind(id)); }

long long PackagesManager::GetTotalAmountByPackage(const Package& package, std::string_view amountKey) {
    std::string bonus = package.getString("bonus", "0");
    // The bonus is pasted after "1." as decimals, so a single digit needs a leading zero: "5"
    // becomes "05" and gives 1.05, where "1.5" would add half. The default "0" gives 1.00.
    if (bonus.size() == 1) bonus = "0" + bonus;
    const auto parsed = halvorn::storage::parseFloat("1." + bonus);
    float scale = 1.f;
    if (std::holds_alternative<float>(parsed)) {
        scale = std::get<float>(parsed);
    } else {
        base::Log::warning("PackagesManager :: bonus \"" + bonus + "\" is no number; the amount is not scaled");
    }
    const int amount = package.getInt(amountKey, 100);
    const float product = scale * static_cast<float>(amount);
    // With the default rounding mode ties go to the even number: bonus "25" on an amount of 10
    // gives 12.5 and returns 12, while 3000 gives exactly 3750.
    return static_cast<long long>(std::nearbyint(static_cast<double>(product)));
}
