#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/platform/indexeddb/WebDatabase.h"
#include "engine/services/LocalStoreService.h"

// The local store's ledger in the browser: one record of the browser's database, apart from
// the game's preferences, holding every charged transaction in the order charged with its
// state. Each change is one transaction that has committed before the store goes on; a record
// that does not read is kept under another name and a fresh ledger begins.

namespace engine {

namespace {

constexpr int STATE_CHARGED = 0;
constexpr int STATE_FINISHED = 1;

std::string recordName(const std::filesystem::path& ledgerFile) { return ledgerFile.string(); }

// The ledger's rows, or none when the record does not read.
std::optional<nlohmann::json> readLedger(const std::filesystem::path& ledgerFile) {
    const std::optional<std::string> text = WebDatabase::read(recordName(ledgerFile));
    if (!text) return nlohmann::json::array();
    nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) return std::nullopt;
    for (const nlohmann::json& row : rows) {
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string() || !row.contains("product") ||
            !row["product"].is_string() || !row.contains("state") || !row["state"].is_number_integer())
            return std::nullopt;
    }
    return rows;
}

}  // namespace

LocalStoreService::LocalStoreService(Scheduler scheduler, std::filesystem::path ledgerFile)
    : scheduler_(std::move(scheduler)), ledgerFile_(std::move(ledgerFile)) {
    openLedger();
}

LocalStoreService::~LocalStoreService() { *alive_ = false; }

bool LocalStoreService::openLedger() {
    if (!WebDatabase::available()) {
        base::Log::error("LocalStoreService :: no ledger: the browser's database is not open");
        return false;
    }
    if (readLedger(ledgerFile_)) return true;
    moveLedgerAside("not a ledger of this store");
    return WebDatabase::write(recordName(ledgerFile_), "[]");
}

void LocalStoreService::moveLedgerAside(const std::string& reason) {
    const std::string target = recordName(ledgerFile_) + ".damaged";
    WebDatabase::copy(recordName(ledgerFile_), target);
    base::Log::error("LocalStoreService :: the ledger " + recordName(ledgerFile_) + " is unreadable (" + reason +
                     "); it is kept as " + target + " and a fresh ledger begins");
}

bool LocalStoreService::ledgerOpen() const { return WebDatabase::available() && readLedger(ledgerFile_).has_value(); }

bool LocalStoreService::recordCharge(const std::string& transactionId, const std::string& productId) {
    std::optional<nlohmann::json> rows = readLedger(ledgerFile_);
    if (!rows) return false;
    rows->push_back({{"id", transactionId}, {"product", productId}, {"state", STATE_CHARGED}});
    if (WebDatabase::write(recordName(ledgerFile_), rows->dump())) return true;
    base::Log::error("LocalStoreService :: could not record a charge: the browser's database refused it");
    return false;
}

void LocalStoreService::finish(const std::string& transactionId) {
    std::optional<nlohmann::json> rows = readLedger(ledgerFile_);
    if (!rows) return;
    bool changed = false;
    for (nlohmann::json& row : *rows) {
        if (row["id"] == transactionId && row["state"] != STATE_FINISHED) {
            row["state"] = STATE_FINISHED;
            changed = true;
        }
    }
    if (changed && !WebDatabase::write(recordName(ledgerFile_), rows->dump()))
        base::Log::error("LocalStoreService :: could not finish " + transactionId);
}

std::vector<LocalStoreService::Charged> LocalStoreService::unfinished() const {
    std::vector<Charged> found;
    if (std::optional<nlohmann::json> rows = readLedger(ledgerFile_))
        for (const nlohmann::json& row : *rows)
            if (row["state"] == STATE_CHARGED) found.push_back({row["id"].get<std::string>(), row["product"].get<std::string>()});
    return found;
}

std::vector<StorePurchase> LocalStoreService::history() const {
    std::vector<StorePurchase> found;
    if (std::optional<nlohmann::json> rows = readLedger(ledgerFile_))
        for (const nlohmann::json& row : *rows) found.push_back({row["id"].get<std::string>(), row["product"].get<std::string>()});
    return found;
}

}  // namespace engine
