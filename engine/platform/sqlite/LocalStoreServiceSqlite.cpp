#include "engine/services/LocalStoreService.h"

#include <sqlite3.h>

#include <system_error>

#include "base/Log.h"
#include "engine/platform/sqlite/SqliteStatement.h"

// The ledger as a SQLite file of its own in the data folder.

namespace engine {

namespace {

namespace fs = std::filesystem;

// Marks a ledger of this store ("BCLD"); another SQLite file is never written to.
constexpr int APPLICATION_ID = 0x42434C44;
constexpr int STATE_CHARGED = 0;
constexpr int STATE_FINISHED = 1;


// The transactions a query of (id, product) selects, in its order.
std::vector<StorePurchase> purchases(sqlite3* db, const char* sql) {
    std::vector<StorePurchase> found;
    if (!db) return found;
    SqliteStatement select(db, sql);
    if (!select.ok()) return found;
    while (sqlite3_step(select.get()) == SQLITE_ROW) found.push_back({select.columnText(0), select.columnText(1)});
    return found;
}

}  // namespace

LocalStoreService::LocalStoreService(Scheduler scheduler, fs::path ledgerFile)
    : scheduler_(std::move(scheduler)), ledgerFile_(std::move(ledgerFile)) {
    openLedger();
}

LocalStoreService::~LocalStoreService() {
    *alive_ = false;
    if (db_) sqlite3_close(db_);
}

bool LocalStoreService::openLedger() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::error_code error;
        if (ledgerFile_.has_parent_path()) fs::create_directories(ledgerFile_.parent_path(), error);
        std::string reason;
        if (sqlite3_open_v2(ledgerFile_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(db_, 200);
            int appId = -1;
            {
                SqliteStatement read(db_, "PRAGMA application_id;");
                if (read.ok() && sqlite3_step(read.get()) == SQLITE_ROW) appId = sqlite3_column_int(read.get(), 0);
            }
            int tables = -1;
            {
                SqliteStatement count(db_, "SELECT count(*) FROM sqlite_master;");
                if (count.ok() && sqlite3_step(count.get()) == SQLITE_ROW) tables = sqlite3_column_int(count.get(), 0);
            }
            if (appId < 0 || tables < 0) {
                reason = sqlite3_errmsg(db_);
            } else if (appId != APPLICATION_ID && tables > 0) {
                reason = "not a ledger of this store";
            } else {
                const std::string schema =
                    "PRAGMA synchronous = FULL;"
                    "CREATE TABLE IF NOT EXISTS transactions("
                    "  seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                    "  id TEXT UNIQUE NOT NULL,"
                    "  product TEXT NOT NULL,"
                    "  state INTEGER NOT NULL);"
                    "PRAGMA application_id = " + std::to_string(APPLICATION_ID) + ";";
                char* message = nullptr;
                if (sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
                reason = message ? message : "cannot write the schema";
                sqlite3_free(message);
            }
        } else {
            reason = db_ ? sqlite3_errmsg(db_) : "cannot open";
        }
        sqlite3_close(db_);
        db_ = nullptr;
        if (attempt == 0) moveLedgerAside(reason);
        else base::Log::error("LocalStoreService :: no ledger at " + ledgerFile_.string() + ": " + reason);
    }
    return false;
}

void LocalStoreService::moveLedgerAside(const std::string& reason) {
    std::error_code error;
    if (!fs::exists(ledgerFile_, error)) return;
    std::string target = ledgerFile_.string() + ".damaged";
    for (int n = 2; fs::exists(target, error); ++n) target = ledgerFile_.string() + ".damaged-" + std::to_string(n);
    fs::rename(ledgerFile_, target, error);
    for (const char* side : {"-journal", "-wal", "-shm"}) fs::remove(ledgerFile_.string() + side, error);
    base::Log::error("LocalStoreService :: the ledger " + ledgerFile_.string() + " is unreadable (" + reason +
                     "); it is kept as " + target + " and a fresh ledger begins");
}

bool LocalStoreService::recordCharge(const std::string& transactionId, const std::string& productId) {
    SqliteStatement insert(db_, "INSERT INTO transactions(id, product, state) VALUES(?, ?, ?);");
    if (!insert.ok()) return false;
    insert.bindText(1, transactionId);
    insert.bindText(2, productId);
    sqlite3_bind_int(insert.get(), 3, STATE_CHARGED);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        base::Log::error("LocalStoreService :: could not record a charge: " + std::string(sqlite3_errmsg(db_)));
        return false;
    }
    return true;
}

void LocalStoreService::finish(const std::string& transactionId) {
    if (!db_) return;
    SqliteStatement update(db_, "UPDATE transactions SET state = ? WHERE id = ?;");
    if (!update.ok()) return;
    sqlite3_bind_int(update.get(), 1, STATE_FINISHED);
    update.bindText(2, transactionId);
    if (sqlite3_step(update.get()) != SQLITE_DONE)
        base::Log::error("LocalStoreService :: could not finish " + transactionId + ": " + sqlite3_errmsg(db_));
}

std::vector<LocalStoreService::Charged> LocalStoreService::unfinished() const {
    return purchases(db_, "SELECT id, product FROM transactions WHERE state = 0 ORDER BY seq;");
}

std::vector<StorePurchase> LocalStoreService::history() const {
    return purchases(db_, "SELECT id, product FROM transactions ORDER BY seq;");
}

bool LocalStoreService::ledgerOpen() const { return db_ != nullptr; }

}  // namespace engine
