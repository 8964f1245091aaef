// Reads what still reads of a damaged SQLite file of ours: the preferences and
// the store's ledger both salvage their rows through it before the damaged
// file is moved aside.
//
// A table is read in key order from its first row until the damage stops the
// read, then backwards from its last row until the damage stops it again, so
// one damaged page (or one unreadable row) costs only the rows on it. A file
// whose header no longer says SQLite is read through a copy in memory with the
// header written anew; the file itself is never written.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSalvage {
public:
    // What the file is expected to hold: written into a header made anew.
    struct Identity {
        int applicationId = 0;
        int userVersion = 0;
        // A statement that prepares only on a file of this layout, e.g.
        // "SELECT key, type, value FROM prefs".
        std::string layoutProbe;
    };

    // Where the unread rows lie, by the first column of the scan (the key):
    // every key after `readUpTo` and before `readFrom` may have been lost. An
    // absent bound is the table's start or end.
    struct Scan {
        bool complete = false;  // every row read in one pass
        int rowsRead = 0;
        std::optional<std::string> readUpTo;
        std::optional<std::string> readFrom;
        // Whether a key that did not read may have been lost (true for any key
        // within the unread range), or was simply never there.
        bool mayHaveLost(const std::string& key) const;
        // "the rows after 'a' and before 'b'", for the log.
        std::string lostRange() const;
    };

    // Opens `file` for salvage, or a repaired copy of it in memory; null when
    // neither reads as a file of `identity`. `how` says which was read.
    explicit SqliteSalvage(const std::filesystem::path& file, const Identity& identity);
    ~SqliteSalvage();
    SqliteSalvage(const SqliteSalvage&) = delete;
    SqliteSalvage& operator=(const SqliteSalvage&) = delete;

    sqlite3* db() const { return db_; }
    const std::string& how() const { return how_; }

    // Runs `select` (no ORDER BY; its first column is `keyColumn`) forwards
    // and then backwards, calling `onRow` for every row read. A row may be
    // offered twice when both passes reach it.
    Scan scan(const std::string& select, const std::string& keyColumn,
              const std::function<void(sqlite3_stmt*)>& onRow) const;

private:
    bool tryFile(const std::filesystem::path& file, const Identity& identity);
    bool tryRepairedCopy(const std::filesystem::path& file, const Identity& identity);
    bool readsAs(const Identity& identity) const;
    void close();

    sqlite3* db_ = nullptr;
    std::string how_;
};

}  // namespace engine
