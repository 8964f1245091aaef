/*
 * Keeps the store's charges in one SQLite table, where a row is inserted as charged, later marked
 * finished, and kept for history(). openLedger() returns true with db_ set once the file has
 * passed its checks and taken the schema. A null db_ means closed: finish() then does nothing, and
 * unfinished() and history() return empty lists. recordCharge() has no such check and relies on
 * charge() to make it first.
 */
#include "engine/services/LocalStoreService.h"

#include <sqlite3.h>

#include <system_error>

#include "base/Log.h"

// The ledger as a SQLite file of its own in the data folder.

namespace engine {

namespace {

namespace fs = std::filesystem;

// Marks a ledger of this store ("BCLD"); another SQLite file is never written to.
constexpr int APPLICATION_ID = 0x42434C44;
// These numbers are stored in existing ledgers, so changing them would change what old rows mean.
// The query in unfinished() spells the charged state as a literal 0 and has to agree.
constexpr int STATE_CHARGED = 0;
constexpr int STATE_FINISHED = 1;

// Owns one prepared statement and finalizes it at the end of its scope, on early returns too.
// sqlite3_close() refuses a connection that still has open statements. Callers test ok() before
// binding or stepping.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* get() const { return stmt_; }
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the string need not
    // outlive this call.
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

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
            // Set before the first query, since the queries are what can meet a lock: each waits
            // up to 200 ms before it fails as busy.
            sqlite3_busy_timeout(db_, 200);
            int appId = -1;
            {
                // Opening does not read the content, so a file that is no database first fails at
                // this query and leaves appId at -1. The inner block finalizes the statement
                // before the connection can be closed below.
                Statement read(db_, "PRAGMA application_id;");
                if (read.ok() && sqlite3_step(read.get()) == SQLITE_ROW) appId = sqlite3_column_int(read.get(), 0);
            }
            int tables = -1;
            {
                Statement count(db_, "SELECT count(*) FROM sqlite_master;");
                if (count.ok() && sqlite3_step(count.get()) == SQLITE_ROW) tables = sqlite3_column_int(count.get(), 0);
            }
            // A new file reads as id 0 with 0 tables and goes on to get the schema. A file with id
            // 0 and 3 tables belongs to something else and is refused; -1 means that a query
            // failed.
            if (appId < 0 || tables < 0) {
                reason = sqlite3_errmsg(db_);
            } else if (appId != APPLICATION_ID && tables > 0) {
                reason = "not a ledger of this store";
            } else {
                // Runs at each opening: synchronous lasts only as long as the connection, and IF
                // NOT EXISTS leaves an existing table alone. seq gives the order of the charges,
                // and UNIQUE makes a repeated transaction id fail to insert.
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
                // The message is SQLite's memory and is already copied into `reason`; freeing null
                // does nothing.
                sqlite3_free(message);
            }
        } else {
            // A failed open usually still yields a handle, which holds the error text and has to
            // be closed as well.
            reason = db_ ? sqlite3_errmsg(db_) : "cannot open";
        }
        // Closed only after `reason` has its copy, because the error text belongs to the
        // connection. Resetting db_ is what makes ledgerOpen() answer false.
        sqlite3_close(db_);
        db_ = nullptr;
        if (attempt == 0) moveLedgerAside(reason);
        else base::Log::error("LocalStoreService :: no ledger at " + ledgerFile_.string() + ": " + reason);
    }
    return false;
}

void LocalStoreService::moveLedgerAside(const std::string& reason) {
    std::error_code error;
    // Opening can also fail with no file there, for example when its folder could not be created;
    // then there is nothing to move.
    if (!fs::exists(ledgerFile_, error)) return;
    std::string target = ledgerFile_.string() + ".damaged";
    // Takes the first free name, so earlier copies are kept: ".damaged", then ".damaged-2", then
    // ".damaged-3".
    for (int n = 2; fs::exists(target, error); ++n) target = ledgerFile_.string() + ".damaged-" + std::to_string(n);
    fs::rename(ledgerFile_, target, error);
    for (const char* side : {"-journal", "-wal", "-shm"}) fs::remove(ledgerFile_.string() + side, error);
    base::Log::error("LocalStoreService :: the ledger " + ledgerFile_.string() + " is unreadable (" + reason +
                     "); it is kept as " + target + " and a fresh ledger begins");
}

bool LocalStoreService::recordCharge(const std::string& transactionId, const std::string& productId) {
    Statement insert(db_, "INSERT INTO transactions(id, product, state) VALUES(?, ?, ?);");
    if (!insert.ok()) return false;
    insert.bind(1, transactionId);
    insert.bind(2, productId);
    sqlite3_bind_int(insert.get(), 3, STATE_CHARGED);
    // Outside a transaction the insert commits by itself, so SQLITE_DONE means the charge is in
    // the ledger before buy() delivers it.
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        base::Log::error("LocalStoreService :: could not record a charge: " + std::string(sqlite3_errmsg(db_)));
        return false;
    }
    return true;
}

void LocalStoreService::finish(const std::string& transactionId) {
    if (!db_) return;
    // An unknown id matches no row and a finished one is set to the same state again, so repeated
    // calls do no harm.
    Statement update(db_, "UPDATE transactions SET state = ? WHERE id = ?;");
    if (!update.ok()) return;
    sqlite3_bind_int(update.get(), 1, STATE_FINISHED);
    update.bind(2, transactionId);
    if (sqlite3_step(update.get()) != SQLITE_DONE)
        base::Log::error("LocalStoreService :: could not finish " + transactionId + ": " + sqlite3_errmsg(db_));
}

std::vector<LocalStoreService::Charged> LocalStoreService::unfinished() const {
    std::vector<Charged> found;
    if (!db_) return found;
    Statement select(db_, "SELECT id, product FROM transactions WHERE state = 0 ORDER BY seq;");
    if (!select.ok()) return found;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        // The column pointers last only until the next step, so push_back() copies the text into
        // strings; a null column becomes an empty one.
        const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const auto* product = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        found.push_back({id ? id : "", product ? product : ""});
    }
    return found;
}

std::vector<StorePurchase> LocalStoreService::history() const {
    std::vector<StorePurchase> found;
    if (!db_) return found;
    Statement select(db_, "SELECT id, product FROM transactions ORDER BY seq;");
    if (!select.ok()) return found;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const auto* product = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        found.push_back({id ? id : "", product ? product : ""});
    }
    return found;
}

bool LocalStoreService::ledgerOpen() const { return db_ != nullptr; }

}  // namespace engine
