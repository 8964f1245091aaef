#include "engine/core/Preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "base/Log.h"
#include "engine/platform/sqlite/SqliteStatement.h"

// The store's rows in a SQLite file: opening and checking it, moving a damaged
// one aside, salvaging what still reads, and one transaction per save.

namespace engine {

namespace {

namespace fs = std::filesystem;

// Marks a file as a preference store of this game ("BCPR"); a SQLite file
// without it is somebody else's and is never written to.
constexpr int APPLICATION_ID = 0x42435052;
constexpr int SCHEMA_VERSION = 1;

// Stored type tags; fixed numbers because they are on disk.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

// Side files that belong to a database file and must travel with it.
constexpr const char* SIDE_SUFFIXES[] = {"-wal", "-shm", "-journal"};

std::string createSchemaSql() {
    return "CREATE TABLE IF NOT EXISTS prefs("
           "  key TEXT PRIMARY KEY NOT NULL,"
           "  type INTEGER NOT NULL,"
           "  value) WITHOUT ROWID;"
           "PRAGMA application_id = " + std::to_string(APPLICATION_ID) + ";"
           "PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) + ";";
}


// Binds one row to an INSERT of (key, type, value).
void bindRow(SqliteStatement& insert, std::string_view key, const Preferences::Value& value) {
    insert.bindText(1, key);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(insert.get(), 2, static_cast<int>(StoredType::Int));
        sqlite3_bind_int(insert.get(), 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        // SQLite keeps NaN as NULL; the type column still says float.
        sqlite3_bind_int(insert.get(), 2, static_cast<int>(StoredType::Float));
        sqlite3_bind_double(insert.get(), 3, *real);
    } else {
        sqlite3_bind_int(insert.get(), 2, static_cast<int>(StoredType::String));
        insert.bindText(3, std::get<std::string>(value));
    }
}

// Errors that say the file itself is bad, as opposed to out of reach for now.
bool meansDamaged(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    const int size = sqlite3_column_bytes(row, column);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

bool pathTaken(const fs::path& path) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error))) return true;
    for (const char* suffix : SIDE_SUFFIXES)
        if (fs::exists(fs::symlink_status(path.string() + suffix, error))) return true;
    return false;
}

}  // namespace

// One row of (key, type, value) into `loaded`; a value of no known type or out
// of range is skipped with a log line.
void Preferences::readRow(sqlite3_stmt* row, ValueMap& loaded) {
    // A damaged page can yield a row without a key; it is no row of ours.
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
    std::string key = columnText(row, 0);
    const int type = sqlite3_column_int(row, 1);
    if (type == static_cast<int>(StoredType::Int)) {
        const long long number = sqlite3_column_int64(row, 2);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            base::Log::warning("Preferences :: ignoring out-of-range integer under key " + key);
            return;
        }
        loaded.insert_or_assign(std::move(key), Value(static_cast<int>(number)));
    } else if (type == static_cast<int>(StoredType::Float)) {
        const float real = sqlite3_column_type(row, 2) == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(row, 2));
        loaded.insert_or_assign(std::move(key), Value(real));
    } else if (type == static_cast<int>(StoredType::String)) {
        loaded.insert_or_assign(std::move(key), Value(columnText(row, 2)));
    } else {
        base::Log::warning("Preferences :: ignoring key " + key + " of unknown type " + std::to_string(type));
    }
}

bool Preferences::isBackedByFile() const { return db_ != nullptr; }

Preferences::Problem Preferences::platformProblem(bool saving) const {
    return saving ? Problem::SaveFailed : Problem::FileOutOfReach;
}

bool Preferences::writeChanges() {
    std::string failure;
    auto exec = [&](const char* sql) {
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && failure.empty()) failure = describe(db_, rc);
        return rc == SQLITE_OK;
    };

    // IMMEDIATE takes the write lock up front, so a busy file fails here and
    // not halfway through the writes.
    if (exec("BEGIN IMMEDIATE")) {
        SqliteStatement upsert(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
        SqliteStatement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert.ok() || !remove.ok()) failure = describe(db_, upsert.ok() ? remove.prepareResult() : upsert.prepareResult());
        if (failure.empty() && clearAll_) exec("DELETE FROM prefs");
        for (auto it = dirty_.begin(); failure.empty() && it != dirty_.end(); ++it) {
            const std::string& key = *it;
            int rc;
            if (const Value* value = find(key)) {
                bindRow(upsert, key, *value);
                rc = upsert.run();
            } else {
                remove.bindText(1, key);
                rc = remove.run();
            }
            if (rc != SQLITE_DONE) failure = describe(db_, rc);
        }
        if (failure.empty()) exec("COMMIT");
    }
    if (failure.empty()) return true;

    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    base::Log::error("Preferences :: save failed for " + file_.string() + ": " + failure + "; " +
                     std::to_string(dirty_.size()) + " changes kept for the next save");
    return false;
}

bool Preferences::openFile(ValueMap& loaded, int busyTimeoutMs) {
    std::string reason;
    OpenResult result = tryOpen(loaded, reason, busyTimeoutMs);
    if (result == OpenResult::Opened) return true;
    closeFile();
    loaded.clear();
    std::optional<Salvaged> salvaged;
    if (result == OpenResult::Damaged) salvaged = salvageRows();
    if (result == OpenResult::Unavailable) {
        base::Log::error("Preferences :: cannot open " + file_.string() + ": " + reason +
                         "; keeping preferences in memory until a save reaches the file");
        return false;
    }

    moveAside(reason);
    if (pathTaken(file_)) return false;  // could not be moved; already logged
    result = tryOpen(loaded, reason, busyTimeoutMs);
    if (result == OpenResult::Opened) {
        if (salvaged) keepSalvaged(std::move(*salvaged), loaded);
        return true;
    }
    closeFile();
    loaded.clear();
    base::Log::error("Preferences :: cannot start a fresh store at " + file_.string() + ": " + reason);
    return false;
}

Preferences::OpenResult Preferences::tryOpen(ValueMap& loaded, std::string& reason, int busyTimeoutMs) {
    std::error_code error;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);

    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = describe(db_, rc);
        return meansDamaged(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint: SQLite
    // would fold a side log into a file we are about to move aside, or delete
    // a log it could not read, and either way change what the player owns.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Classifies a failed step: damage moves the file aside, anything else
    // (busy, I/O, permissions) leaves it where it is.
    auto failed = [&](int code) {
        reason = describe(db_, code);
        return meansDamaged(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    auto readInt = [&](const char* sql, long long& out) -> int {
        SqliteStatement statement(db_, sql);
        if (!statement.ok()) return statement.prepareResult();
        int step = sqlite3_step(statement.get());
        if (step != SQLITE_ROW) return step == SQLITE_DONE ? SQLITE_CORRUPT : step;
        out = sqlite3_column_int64(statement.get(), 0);
        return SQLITE_OK;
    };

    // The structure first: a file that fails here is read no further.
    {
        SqliteStatement check(db_, "PRAGMA quick_check(1)");
        if (!check.ok()) return failed(check.prepareResult());
        int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW) return failed(step == SQLITE_DONE ? SQLITE_CORRUPT : step);
        std::string verdict = check.columnText(0);
        if (verdict != "ok") {
            reason = "integrity check: " + verdict;
            return OpenResult::Damaged;
        }
    }

    long long applicationId = 0, version = 0, tables = 0;
    if (int code = readInt("PRAGMA application_id", applicationId); code != SQLITE_OK) return failed(code);
    if (int code = readInt("PRAGMA user_version", version); code != SQLITE_OK) return failed(code);
    if (int code = readInt("SELECT count(*) FROM sqlite_master", tables); code != SQLITE_OK) return failed(code);

    if (applicationId == 0 && tables == 0) {
        // An empty or new file: make it ours.
        if (int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); code != SQLITE_OK)
            return failed(code);
        int code = sqlite3_exec(db_, createSchemaSql().c_str(), nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            OpenResult result = failed(code);
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    } else if (applicationId != APPLICATION_ID) {
        reason = "not a preference store (another schema)";
        return OpenResult::Damaged;
    } else if (version > SCHEMA_VERSION) {
        reason = "written by a newer version (schema " + std::to_string(version) + ")";
        return OpenResult::Damaged;
    }

    // WAL: a save is one append and one sync of the log, and a process killed at
    // any point leaves either the last committed save or the one before it;
    // FULL also syncs at every commit so that a save survives a power cut.
    {
        SqliteStatement mode(db_, "PRAGMA journal_mode=WAL");
        int step = mode.ok() ? sqlite3_step(mode.get()) : mode.prepareResult();
        if (step != SQLITE_ROW) return failed(step);
        if (mode.columnText(0) != "wal")
            base::Log::warning("Preferences :: " + file_.string() + " keeps journal mode " + mode.columnText(0));
    }
    if (int code = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); code != SQLITE_OK)
        return failed(code);

    bool prepared = false;
    if (int code = readRows(db_, loaded, prepared); code != SQLITE_DONE) {
        // A missing table or column is a layout of somebody else's.
        if (!prepared && (meansDamaged(code) || (code & 0xff) == SQLITE_ERROR)) {
            reason = "unexpected layout: " + describe(db_, code);
            return OpenResult::Damaged;
        }
        return failed(code);
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    return OpenResult::Opened;
}

std::optional<Preferences::Salvaged> Preferences::salvageRows() {
    // Only a store of ours, in a layout we know: a header written anew says so.
    const SqliteSalvage reader(file_, {APPLICATION_ID, SCHEMA_VERSION, "SELECT key, type, value FROM prefs"});
    if (!reader.db()) {
        base::Log::error("Preferences :: nothing of the damaged file " + file_.string() + " reads");
        return std::nullopt;
    }
    {
        SqliteStatement version(reader.db(), "PRAGMA user_version");
        if (!version.ok() || sqlite3_step(version.get()) != SQLITE_ROW ||
            sqlite3_column_int64(version.get(), 0) > SCHEMA_VERSION)
            return std::nullopt;
    }
    Salvaged salvaged;
    salvaged.scan = reader.scan("SELECT key, type, value FROM prefs", "key", true,
                                [&salvaged](sqlite3_stmt* row) { readRow(row, salvaged.rows); });
    return salvaged;
}

void Preferences::keepSalvaged(Salvaged salvaged, ValueMap& loaded) {
    std::string keys;
    for (const auto& [key, value] : salvaged.rows) keys += (keys.empty() ? "" : ", ") + key;
    bool written = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (written) {
        SqliteStatement insert(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
        written = insert.ok();
        for (auto it = salvaged.rows.begin(); written && it != salvaged.rows.end(); ++it) {
            bindRow(insert, it->first, it->second);
            written = insert.run() == SQLITE_DONE;
        }
    }
    written = written && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!written) {
        // Kept as changes, so the next save writes them.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        for (const auto& entry : salvaged.rows) dirty_.insert(entry.first);
    }
    const std::string where = written ? "kept in the fresh store" : "kept for the next save";
    if (salvaged.scan.complete()) {
        base::Log::warning("Preferences :: every row of the damaged file still read; its " +
                           std::to_string(salvaged.rows.size()) + " keys are " + where + ": " + keys);
    } else {
        lostAtOpen_ = salvaged.scan;
        base::Log::error("Preferences :: " + std::to_string(salvaged.rows.size()) +
                         " keys of the damaged file still read and are " + where + ": " +
                         (keys.empty() ? std::string("none") : keys) + "; lost: " + salvaged.scan.lostRange() +
                         " (the damaged file keeps them)");
    }
    loaded = std::move(salvaged.rows);
}

int Preferences::readRows(sqlite3* db, ValueMap& loaded, bool& prepared) {
    SqliteStatement rows(db, "SELECT key, type, value FROM prefs");
    prepared = rows.ok();
    if (!prepared) return rows.prepareResult();
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) readRow(rows.get(), loaded);
    return step;
}

void Preferences::moveAside(const std::string& reason) {
    const std::string base = file_.string() + ".damaged-" + damagedStamp();
    std::string target = base;
    for (int n = 2; pathTaken(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code error;
    fs::rename(file_, target, error);
    if (error) {
        base::Log::error("Preferences :: " + file_.string() + " is damaged (" + reason +
                         ") and could not be moved aside: " + error.message() +
                         "; keeping preferences in memory");
        return;
    }
    // The side files go with it: left behind, SQLite would replay an old log
    // onto the fresh store, and the player's copy would lose its last saves.
    for (const char* suffix : SIDE_SUFFIXES) {
        fs::path side = file_.string() + suffix;
        if (!fs::exists(fs::symlink_status(side, error))) continue;
        fs::rename(side, target + suffix, error);
        if (error) {
            base::Log::error("Preferences :: could not move " + side.string() + " aside: " + error.message());
            fs::remove(side, error);  // stale side files must not reach the fresh store
        }
    }
    base::Log::error("Preferences :: " + file_.string() + " is damaged (" + reason + "); moved it aside to " +
                     target + " and started a fresh store");
}

void Preferences::closeFile() {
    if (!db_) return;
    // A clean close checkpoints the log into the file and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace engine
