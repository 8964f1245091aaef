// Reads what still reads of a damaged SQLite file of ours: the preferences and
// the store's ledger both salvage their rows through it before the damaged
// file is moved aside. (What a scan found is plain data that the browser's
// build, which has no SQLite, shares.)
//
// A table is read in key order from its first row until the damage stops the
// read, then backwards from its last row until the damage stops it again, so
// one damaged page (or one unreadable row) costs only the rows on it. A file
// whose header no longer says SQLite is read through a copy in memory with the
// header written anew; the salvage writes nothing to the file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // each gap is a range of keys that did not read, after its first bound and
    // before its second; an absent bound is the table's start or end.
    struct Scan {
        using Gap = std::pair<std::optional<std::string>, std::optional<std::string>>;
        std::vector<Gap> gaps;
        int rowsRead = 0;
        bool complete() const { return gaps.empty(); }
        // Whether a key that did not read may have been lost (true for any key
        // within a gap), or was simply never there.
        bool mayHaveLost(const std::string& key) const {
            for (const Gap& gap : gaps)
                if ((!gap.first || key > *gap.first) && (!gap.second || key < *gap.second)) return true;
            return false;
        }
        // "the rows after 'a' and before 'b'", for the log.
        std::string lostRange() const {
            if (gaps.empty()) return "no rows";
            std::string text;
            for (const Gap& gap : gaps) {
                if (!text.empty()) text += ", ";
                if (gap.first && gap.second) text += "the rows after '" + *gap.first + "' and before '" + *gap.second + "'";
                else if (gap.first) text += "the rows after '" + *gap.first + "'";
                else if (gap.second) text += "the rows before '" + *gap.second + "'";
                else text += "every row";
            }
            return text;
        }
    };

    // Opens `file` for salvage, or a repaired copy of it in memory; null when
    // neither reads as a file of `identity`. `how` says which was read.
    explicit SqliteSalvage(const std::filesystem::path& file, const Identity& identity);
    ~SqliteSalvage();
    SqliteSalvage(const SqliteSalvage&) = delete;
    SqliteSalvage& operator=(const SqliteSalvage&) = delete;

    sqlite3* db() const { return db_; }
    const std::string& how() const { return how_; }

    // Runs `select` (no WHERE or ORDER BY; its first column is `keyColumn`)
    // in key order, calling `onRow` for every row read. Where the damage stops
    // it, a key of text is searched for past the damage (by halving the range
    // of keys between) and the read goes on from there; then the table is read
    // backwards from its end. A row may be offered twice.
    Scan scan(const std::string& select, const std::string& keyColumn, bool textKeys,
              const std::function<void(sqlite3_stmt*)>& onRow) const;

private:
    bool tryFile(const std::filesystem::path& file, const Identity& identity);
    bool tryRepairedCopy(const std::filesystem::path& file, const Identity& identity);
    bool readsAs(const Identity& identity) const;
    // The first key after `after` whose row reads, past damage that stops a read.
    // Rows found on the way go to `onRow`.
    std::optional<std::string> firstKeyPast(const std::string& select, const std::string& keyColumn,
                                            const std::string& after,
                                            const std::function<void(sqlite3_stmt*)>& onRow) const;
    void close();

    sqlite3* db_ = nullptr;
    std::string how_;
};

}  // namespace engine
