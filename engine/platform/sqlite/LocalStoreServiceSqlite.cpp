/*
 * Keeps store transactions in a SQLite ledger, where a row starts as charged and is later marked
 * finished. Opening checks the file first: one that cannot be reached stays where it is, while a
 * damaged or foreign one is read for surviving charges, moved aside and replaced by a fresh ledger
 * holding those charges. That order matters, because the salvage reads the file at its old path.
 * The methods share one connection, which is null while the ledger is closed, and the queries
 * return rows in the order they were charged.
 */
#include "engine/services/LocalStoreService.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "engine/platform/sqlite/SqliteSalvage.h"
#include "engine/platform/sqlite/SqliteStatement.h"

// The ledger as a SQLite file of its own in the data folder.

namespace engine {

namespace {

namespace fs = std::filesystem;

// Marks a ledger of this store ("BCLD"); another SQLite file is never written to.
constexpr int APPLICATION_ID = 0x42434C44;
// These numbers are stored on disk, and the queries in unfinished() and finished() spell them out
// as 0 and 1, so they must change together.
constexpr int STATE_CHARGED = 0;
constexpr int STATE_FINISHED = 1;
// The salvage reads these columns by position and appends a WHERE clause to this text, so the
// order must stay and no clause may follow the table name.
constexpr const char* SELECT_ROWS = "SELECT seq, id, product, state FROM transactions";
// Side files that belong to the ledger and travel with it.
constexpr const char* SIDE_SUFFIXES[] = {"-journal", "-wal", "-shm"};

// Once open, a charge or a finish waits this long for another connection.
constexpr int BUSY_TIMEOUT_MS = 200;

// Damaged lets openLedger() move the file aside and start anew; Unreachable makes it leave the
// file untouched for a later try.
enum class Opened { Yes, Damaged, Unreachable };

// One transaction as the ledger keeps it.
struct Row {
    long long seq = 0;
    std::string id;
    std::string product;
    int state = STATE_CHARGED;
};

// Errors that say the file itself is bad, as opposed to out of reach for now.
bool meansDamaged(int rc) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Opened classify(sqlite3* db, int rc, std::string& reason) {
    // The message is copied here because it belongs to the connection, which the caller closes
    // after a failure.
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return meansDamaged(rc) ? Opened::Damaged : Opened::Unreachable;
}

// Opens the ledger at `file` into `db` and makes it ours when it is new.
Opened tryOpen(const fs::path& file, sqlite3*& db, int busyTimeoutMs, std::string& reason) {
    // A failure to create the folder is not checked here; it shows up when the open below fails.
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    // The status is that of the path itself, so a symbolic link counts as not a file. A missing
    // path passes, since the open creates it.
    const fs::file_status status = fs::symlink_status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        reason = "it is not a file";
        return Opened::Unreachable;
    }
    // SQLite can hand back a connection even when the open fails, so the caller must close `db`
    // after any result but Yes.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return classify(db, rc, reason);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite opens a write-protected file for reading only; a charge could not be written.
    if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "attempt to write a readonly database";
        return Opened::Unreachable;
    }
    {
        SqliteStatement check(db, "PRAGMA quick_check(1)");
        if (!check.ok()) return classify(db, check.prepareResult(), reason);
        rc = sqlite3_step(check.get());
        // The check always answers with a row, so finishing without one is treated as corruption.
        // Other codes, such as busy, keep their own meaning.
        if (rc != SQLITE_ROW) return classify(db, rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, reason);
        if (check.columnText(0) != "ok") {
            reason = "integrity check: " + check.columnText(0);
            return Opened::Damaged;
        }
    }
    long long appId = 0, tables = 0;
    for (auto [sql, out] : {std::pair<const char*, long long*>{"PRAGMA application_id", &appId},
                            {"SELECT count(*) FROM sqlite_master", &tables}}) {
        SqliteStatement read(db, sql);
        if (!read.ok()) return classify(db, read.prepareResult(), reason);
        rc = sqlite3_step(read.get());
        if (rc != SQLITE_ROW) return classify(db, rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, reason);
        *out = sqlite3_column_int64(read.get(), 0);
    }
    // A new file has id 0 and no tables and passes. A file with id 0 and three tables belongs to
    // something else and is refused before anything is written to it.
    if (appId != APPLICATION_ID && tables > 0) {
        reason = "not a ledger of this store";
        return Opened::Damaged;
    }
    // The synchronous setting lasts only as long as the connection, so this runs at every open;
    // the rest changes nothing in an existing ledger. AUTOINCREMENT makes SQLite remember the
    // highest number given out, which the salvage relies on.
    const std::string schema =
        "PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS transactions("
        "  seq INTEGER PRIMARY KEY AUTOINCREMENT,"
        "  id TEXT UNIQUE NOT NULL,"
        "  product TEXT NOT NULL,"
        "  state INTEGER NOT NULL);"
        "PRAGMA application_id = " + std::to_string(APPLICATION_ID) + ";";
    rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return classify(db, rc, reason);
    {
        // The rows read, too: a layout of somebody else's fails here.
        SqliteStatement rows(db, SELECT_ROWS);
        // CREATE TABLE IF NOT EXISTS leaves an existing table with other columns alone, so
        // preparing the query is what reveals a wrong layout.
        if (!rows.ok()) {
            reason = "unexpected layout: " + std::string(sqlite3_errmsg(db));
            return Opened::Damaged;
        }
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    return Opened::Yes;
}

// Every charge of the damaged ledger at `file` that still reads, by seq; the
// log line of what was kept and lost goes into `summary`.
std::map<long long, Row> salvage(const fs::path& file, std::string& summary) {
    std::map<long long, Row> rows;
    const SqliteSalvage reader(file, {APPLICATION_ID, 0, SELECT_ROWS});
    if (!reader.db()) {
        summary = "no charge of it reads";
        return rows;
    }
    auto take = [&rows](sqlite3_stmt* statement) {
        Row row;
        row.seq = sqlite3_column_int64(statement, 0);
        const auto text = [statement](int column) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string();
        };
        row.id = text(1);
        row.product = text(2);
        row.state = sqlite3_column_int(statement, 3);
        // A row without an id or a product cannot be delivered and is dropped.
        if (!row.id.empty() && !row.product.empty()) rows[row.seq] = std::move(row);
    };
    const SqliteSalvage::Scan scan = reader.scan(SELECT_ROWS, "seq", false, take);
    // Charges are numbered one after another from 1: each number the scan
    // did not reach is looked up on its own, and whatever of them reads is
    // kept. Past the highest number known, the look-ups stop after a run that
    // finds nothing.
    long long highest = rows.empty() ? 0 : rows.rbegin()->first;
    {
        // This table remembers the highest number even when its row no longer reads. If the scan
        // reached 40 and the table says 45, then 41 to 45 are looked up too and counted as lost if
        // they fail.
        SqliteStatement last(reader.db(), "SELECT seq FROM sqlite_sequence WHERE name = 'transactions'");
        if (last.ok() && sqlite3_step(last.get()) == SQLITE_ROW)
            highest = std::max(highest, sqlite3_column_int64(last.get(), 0));
    }
    std::vector<long long> lost;
    // A scan can end normally and still miss rows: three rows with a highest number of 5 leave a
    // gap to look into.
    if (!scan.complete() || static_cast<long long>(rows.size()) < highest) {
        SqliteStatement one(reader.db(), (std::string(SELECT_ROWS) + " WHERE seq = ?1").c_str());
        constexpr long long MOST_LOOKED_UP = 1'000'000;
        constexpr int NOTHING_IN_A_ROW = 64;
        int nothingInARow = 0;
        // With a highest number of 10 and nothing beyond it, 11 to 74 are tried and the loop ends
        // after 64 misses. The upper limit bounds the work when a damaged file reports a huge
        // number.
        for (long long seq = 1; one.ok() && seq <= MOST_LOOKED_UP && (seq <= highest || nothingInARow < NOTHING_IN_A_ROW);
             ++seq) {
            if (rows.count(seq)) continue;
            sqlite3_bind_int64(one.get(), 1, seq);
            if (sqlite3_step(one.get()) == SQLITE_ROW) {
                take(one.get());
                nothingInARow = 0;
            } else if (seq <= highest) {
                lost.push_back(seq);
            } else {
                ++nothingInARow;
            }
            // A statement that has been stepped must be reset before it accepts the next number.
            sqlite3_reset(one.get());
        }
    }
    int unfinished = 0;
    for (const auto& [seq, row] : rows) unfinished += row.state == STATE_CHARGED;
    summary = std::to_string(rows.size()) + " charges still read (" + std::to_string(unfinished) +
              " not yet delivered)";
    // The two numbers are the ends of the losses, not an unbroken run: losing 7 and 9 reads as 2
    // charges from 7 to 9, even if 8 survived.
    if (!lost.empty())
        summary += "; lost: " + std::to_string(lost.size()) + " charges numbered from " +
                   std::to_string(lost.front()) + " to " + std::to_string(lost.back());
    else if (!scan.complete())
        summary += "; lost: " + scan.lostRange() + " by number, as far as they can be told";
    return rows;
}

// Writes the salvaged rows into the fresh ledger in one transaction.
bool keep(sqlite3* db, const std::map<long long, Row>& rows) {
    if (rows.empty()) return true;
    // Taking the write lock at once makes a busy file fail here, before any row is written.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    SqliteStatement insert(db, "INSERT INTO transactions(seq, id, product, state) VALUES(?1, ?2, ?3, ?4)");
    bool written = insert.ok();
    for (auto it = rows.begin(); written && it != rows.end(); ++it) {
        // The old numbers are kept, so the order of charges survives and new charges are numbered
        // after them.
        sqlite3_bind_int64(insert.get(), 1, it->second.seq);
        insert.bindText(2, it->second.id);
        insert.bindText(3, it->second.product);
        sqlite3_bind_int(insert.get(), 4, it->second.state);
        written = insert.run() == SQLITE_DONE;
    }
    if (written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // A failed insert or commit can leave the transaction open; rolling back keeps a partial set
    // of rows out of the ledger.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// The transactions a query of (id, product) selects, in its order.
std::vector<StorePurchase> purchases(sqlite3* db, const char* sql) {
    // A closed ledger or a query that does not prepare gives an empty list, and a failing step
    // ends the list with the rows read so far.
    std::vector<StorePurchase> found;
    if (!db) return found;
    SqliteStatement select(db, sql);
    if (!select.ok()) return found;
    while (sqlite3_step(select.get()) == SQLITE_ROW) found.push_back({select.columnText(0), select.columnText(1)});
    return found;
}

}  // namespace

void LocalStoreService::closeLedger() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Returns at once if already open. Otherwise it tries the file, and only damage leads on to
// salvage, moving aside and a second try at the vacated path.
bool LocalStoreService::openLedger(int busyTimeoutMs) {
    if (db_) return true;
    std::string reason;
    Opened opened = tryOpen(ledgerFile_, db_, busyTimeoutMs, reason);
    if (opened == Opened::Yes) {
        ledgerProblem_.clear();
        return true;
    }
    // The connection is released before the file is salvaged or renamed; closing a null one does
    // nothing.
    sqlite3_close(db_);
    db_ = nullptr;
    if (opened == Opened::Unreachable) {
        ledgerUnreachable(reason);
        return false;
    }

    std::string summary;
    const std::map<long long, Row> rows = salvage(ledgerFile_, summary);
    if (!moveLedgerAside(reason + "; " + summary)) {
        ledgerUnreachable("it is damaged (" + reason + ") and cannot be moved aside");
        return false;
    }
    opened = tryOpen(ledgerFile_, db_, busyTimeoutMs, reason);
    if (opened == Opened::Yes && keep(db_, rows)) {
        ledgerProblem_.clear();
        return true;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    ledgerUnreachable("a fresh ledger cannot be started: " + reason);
    return false;
}

// Repeated tries that fail for the same reason log once. A successful open clears the remembered
// reason, so a later failure is logged again.
void LocalStoreService::ledgerUnreachable(const std::string& reason) {
    if (reason != ledgerProblem_)
        base::Log::error("LocalStoreService :: the ledger " + ledgerFile_.string() + " cannot be reached (" + reason +
                         "); it is left as it is, the store stays closed and tries it again");
    ledgerProblem_ = reason;
}

bool LocalStoreService::moveLedgerAside(const std::string& reason) {
    std::error_code error;
    // With no file at the path there is nothing to move, which counts as success.
    if (!fs::exists(fs::symlink_status(ledgerFile_, error))) return true;
    std::string target = ledgerFile_.string() + ".damaged";
    // Earlier damaged copies are never overwritten: the names run .damaged, .damaged-2, .damaged-3
    // until one is free.
    for (int n = 2; fs::exists(fs::symlink_status(target, error)); ++n)
        target = ledgerFile_.string() + ".damaged-" + std::to_string(n);
    fs::rename(ledgerFile_, target, error);
    if (error) return false;
    // A journal left behind would be played onto the fresh ledger.
    for (const char* side : SIDE_SUFFIXES) {
        // SQLite finds side files by name, so they take the new base name: ledger-wal becomes
        // ledger.damaged-wal. One that cannot be renamed is removed instead.
        const std::string from = ledgerFile_.string() + side;
        if (!fs::exists(fs::symlink_status(from, error))) continue;
        fs::rename(from, target + side, error);
        if (error) fs::remove(from, error);
    }
    base::Log::error("LocalStoreService :: the ledger " + ledgerFile_.string() + " is unreadable (" + reason +
                     "); it is kept as " + target + " and a fresh ledger begins with what still reads");
    return true;
}

// The insert commits on its own, so true means the charge is in the ledger. An id already recorded
// breaks the UNIQUE rule and returns false.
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

// An unknown id matches no row, which SQLite does not report as an error, so nothing is logged.
// Finishing twice leaves the same state.
void LocalStoreService::finish(const std::string& transactionId) {
    if (!db_) return;
    SqliteStatement update(db_, "UPDATE transactions SET state = ? WHERE id = ?;");
    if (!update.ok()) return;
    sqlite3_bind_int(update.get(), 1, STATE_FINISHED);
    update.bindText(2, transactionId);
    if (sqlite3_step(update.get()) != SQLITE_DONE)
        base::Log::error("LocalStoreService :: could not finish " + transactionId + ": " + sqlite3_errmsg(db_));
}

// The list is returned as it comes from purchases(), so Charged has to remain the same type as
// StorePurchase.
std::vector<LocalStoreService::Charged> LocalStoreService::unfinished() const {
    return purchases(db_, "SELECT id, product FROM transactions WHERE state = 0 ORDER BY seq;");
}

std::vector<StorePurchase> LocalStoreService::finished() const {
    return purchases(db_, "SELECT id, product FROM transactions WHERE state = 1 ORDER BY seq;");
}

std::vector<StorePurchase> LocalStoreService::history() const {
    return purchases(db_, "SELECT id, product FROM transactions ORDER BY seq;");
}

bool LocalStoreService::ledgerOpen() const { return db_ != nullptr; }

}  // namespace engine
