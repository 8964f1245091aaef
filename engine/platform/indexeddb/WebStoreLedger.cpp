/*
 * Keeps the store's charges as a JSON array of rows with id, product and state. No rows are held
 * in memory: each operation parses the whole record again through readLedger, and a change writes
 * the whole array back. openLedger comes first, because it is what replaces a damaged record;
 * until then the other operations find no rows in it and change nothing.
 */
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

// These numbers are stored in the players' records, so changing them would give existing rows
// another meaning.
constexpr int STATE_CHARGED = 0;
constexpr int STATE_FINISHED = 1;

std::string recordName(const std::filesystem::path& ledgerFile) { return ledgerFile.string(); }

// The ledger's rows, or none when the record does not read.
std::optional<nlohmann::json> readLedger(const std::filesystem::path& ledgerFile) {
    const std::optional<std::string> text = WebDatabase::read(recordName(ledgerFile));
    // No record yet is an empty ledger, not a failure, so a first start opens normally.
    if (!text) return nlohmann::json::array();
    // With exceptions turned off, text that does not parse comes back as a discarded value, which
    // the next line tests.
    nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) return std::nullopt;
    for (const nlohmann::json& row : rows) {
        // One malformed row rejects the whole ledger. In return, callers may use id, product and
        // state without checking them again. Any integer passes as a state, so a row with state 2
        // would show up in history() but in neither finished() nor unfinished().
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string() || !row.contains("product") ||
            !row["product"].is_string() || !row.contains("state") || !row["state"].is_number_integer())
            return std::nullopt;
    }
    return rows;
}

}  // namespace

// Every read and write goes to the database at once; nothing is held open.
void LocalStoreService::closeLedger() {}

bool LocalStoreService::openLedger(int /*busyTimeoutMs*/) {
    if (!WebDatabase::available()) {
        ledgerUnreachable("the browser's database is not open");
        return false;
    }
    if (readLedger(ledgerFile_)) {
        ledgerProblem_.clear();
        return true;
    }
    // Every row that is still a charge of ours is kept in the fresh ledger.
    nlohmann::json kept = nlohmann::json::array();
    // Reads the record again, this time judging row by row: of three rows with one lacking its
    // product, two are kept. Text that is not JSON at all leaves the list empty.
    const std::optional<std::string> text = WebDatabase::read(recordName(ledgerFile_));
    const nlohmann::json rows = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (rows.is_array())
        for (const nlohmann::json& row : rows)
            if (row.is_object() && row.contains("id") && row["id"].is_string() && row.contains("product") &&
                row["product"].is_string() && row.contains("state") && row["state"].is_number_integer())
                kept.push_back(row);
    // The copy must be committed before the write below replaces the damaged record. If either
    // step fails, that record still stands under its own name and the next attempt starts over
    // from it.
    if (!moveLedgerAside("not a ledger of this store; " + std::to_string(kept.size()) + " charges still read"))
        return false;
    if (WebDatabase::write(recordName(ledgerFile_), kept.dump())) {
        ledgerProblem_.clear();
        return true;
    }
    ledgerUnreachable("the browser's database refused a fresh ledger");
    return false;
}

// Logs only when the reason differs from the last one, so repeated attempts do not fill the log. A
// successful open clears the reason, and the same trouble is then reported afresh.
void LocalStoreService::ledgerUnreachable(const std::string& reason) {
    if (reason != ledgerProblem_)
        base::Log::error("LocalStoreService :: the ledger " + recordName(ledgerFile_) + " cannot be reached (" +
                         reason + "); the store stays closed and tries it again");
    ledgerProblem_ = reason;
}

bool LocalStoreService::moveLedgerAside(const std::string& reason) {
    const std::string target = recordName(ledgerFile_) + ".damaged";
    if (!WebDatabase::copy(recordName(ledgerFile_), target)) {
        ledgerUnreachable("it does not read and cannot be kept aside");
        return false;
    }
    base::Log::error("LocalStoreService :: the ledger " + recordName(ledgerFile_) + " is unreadable (" + reason +
                     "); it is kept as " + target + " and a fresh ledger begins with what still reads");
    return true;
}

bool LocalStoreService::ledgerOpen() const { return WebDatabase::available() && readLedger(ledgerFile_).has_value(); }

// True only once the charge is committed. Rows are appended, which keeps them in the order
// charged, and the id is not compared with those already there. After a failed write the stored
// ledger is unchanged, as only a local copy was extended.
bool LocalStoreService::recordCharge(const std::string& transactionId, const std::string& productId) {
    std::optional<nlohmann::json> rows = readLedger(ledgerFile_);
    if (!rows) return false;
    rows->push_back({{"id", transactionId}, {"product", productId}, {"state", STATE_CHARGED}});
    if (WebDatabase::write(recordName(ledgerFile_), rows->dump())) return true;
    base::Log::error("LocalStoreService :: could not record a charge: the browser's database refused it");
    return false;
}

// An id that is unknown or already finished causes no write, so repeating the call is harmless. If
// the write fails, the row stays charged and unfinished() goes on listing it.
void LocalStoreService::finish(const std::string& transactionId) {
    std::optional<nlohmann::json> rows = readLedger(ledgerFile_);
    if (!rows) return;
    bool changed = false;
    for (nlohmann::json& row : *rows) {
        // The loop does not stop at the first match, so every row with this id is marked.
        if (row["id"] == transactionId && row["state"] != STATE_FINISHED) {
            row["state"] = STATE_FINISHED;
            changed = true;
        }
    }
    if (changed && !WebDatabase::write(recordName(ledgerFile_), rows->dump()))
        base::Log::error("LocalStoreService :: could not finish " + transactionId);
}

// An unreadable ledger gives an empty list, just as one without open charges does; ledgerOpen()
// tells the two apart. The same holds for finished() and history().
std::vector<LocalStoreService::Charged> LocalStoreService::unfinished() const {
    std::vector<Charged> found;
    if (std::optional<nlohmann::json> rows = readLedger(ledgerFile_))
        for (const nlohmann::json& row : *rows)
            if (row["state"] == STATE_CHARGED) found.push_back({row["id"].get<std::string>(), row["product"].get<std::string>()});
    return found;
}

std::vector<StorePurchase> LocalStoreService::finished() const {
    std::vector<StorePurchase> found;
    if (std::optional<nlohmann::json> rows = readLedger(ledgerFile_))
        for (const nlohmann::json& row : *rows)
            if (row["state"] == STATE_FINISHED)
                found.push_back({row["id"].get<std::string>(), row["product"].get<std::string>()});
    return found;
}

// Takes every row whatever its state, in the order charged.
std::vector<StorePurchase> LocalStoreService::history() const {
    std::vector<StorePurchase> found;
    if (std::optional<nlohmann::json> rows = readLedger(ledgerFile_))
        for (const nlohmann::json& row : *rows) found.push_back({row["id"].get<std::string>(), row["product"].get<std::string>()});
    return found;
}

}  // namespace engine
