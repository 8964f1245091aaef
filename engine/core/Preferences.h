// Key/value preferences (texts, integers, floats) kept in one SQLite file (in the
// browser, one record of its database), and Prefs, the process-wide store that
// game code reads and writes.
#pragma once

#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/platform/sqlite/SqliteSalvage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One store over one file. Reads come from memory; changes stay in memory until
// save() (or destruction) writes all of them in one transaction, so the file
// always holds the state of some save, never part of one.
//
// A file that is not a store of ours (not SQLite, another schema, corrupt) is
// moved aside under a timestamped name and a fresh store begins; nothing the
// player owns is deleted. When a store of ours is damaged, every row that still
// reads is carried into the fresh store, and the log names the keys kept and
// the ranges of keys lost. Keys that only hold together with others are not
// carried without them: keepOnlyWith() drops them when what they agree with
// may have been lost.
//
// A file that is busy at the start is waited for a few seconds; one that
// cannot be reached for now (still locked, unreadable folder) is left alone:
// the store works in memory, and reach() and every save try again. A caller
// that must not act on a store without its file (the player record) asks
// isBackedByFile() or reach() first.
class Preferences {
public:
    static constexpr std::string_view FILE_NAME = "preferences.sqlite";
    using Value = std::variant<int, float, std::string>;

    explicit Preferences(std::filesystem::path file);
    ~Preferences();  // saves unsaved changes
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A getter answers its default when the key is absent or holds another type.
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.f) const;
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);

    bool hasKey(std::string_view key) const;
    // The stored value with its type; none when the key is absent.
    std::optional<Value> value(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every change since the last successful save in one transaction.
    // On failure it logs an error, keeps the changes for the next try and
    // answers false.
    bool save();
    // When the store works in memory, tries its file again; what the file holds
    // then counts wherever changes made since did not replace or remove it.
    // Writes nothing. True when the store is backed by its file.
    bool reach();

    // Whether `key` may have been lost with a damaged file at the open: absent,
    // and within the range of keys that did not read.
    bool mayHaveLost(std::string_view key) const;
    // Keys whose values only hold together with others: when one of
    // `required` may have been lost with a damaged file, the `dependents` are
    // removed too (and the store saved), so that none is acted on without what
    // it agrees with. True when nothing was dropped.
    bool keepOnlyWith(std::initializer_list<std::string_view> dependents,
                      std::initializer_list<std::string_view> required);

    bool hasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }

    // What keeps the store from its file, as a player can be told: the file cannot be
    // reached (held by another program, its folder unreadable), the browser refuses its
    // storage to the page or could not read it, or the last save failed.
    enum class Problem { None, FileOutOfReach, BrowserRefused, BrowserUnreadable, SaveFailed, BrowserSaveFailed };
    // Why the file is out of reach (None while it is open).
    Problem readProblem() const;
    // The save failure when the last save failed, otherwise readProblem().
    Problem problem() const;
    bool saveFailed() const { return saveFailed_; }
    // Whether the file is open (false while the store only lives in memory).
    bool isBackedByFile() const;
    const std::filesystem::path& file() const { return file_; }
    std::size_t size() const { return values_.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    enum class OpenResult { Opened, Damaged, Unavailable };

    // Another connection on the file (a backup or an editor holding a lock for a
    // moment) is waited for this long before a save gives up and keeps its changes;
    // a save runs on the main thread, so the wait is short.
    static constexpr int BUSY_TIMEOUT_MS = 200;
    // Opening the store at start waits longer: until the file is read the game has
    // no record to play, and a lock held for a moment must not look like no record.
    static constexpr int OPEN_BUSY_TIMEOUT_MS = 5000;

    template <typename T>
    void set(std::string_view key, T value);
    // Defined here, as damagedStamp() is, because the storage's own file uses it: the
    // storage's library is linked below the engine's and needs nothing of it.
    const Value* find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    // The members from here to writeChanges() (damagedStamp() aside), and isBackedByFile(),
    // are defined in the storage's own file (a SQLite file natively, the browser's database
    // on the web), each where that storage has a use for it.
    // Opens and checks the file, moving a damaged one aside; fills `loaded`.
    // `busyTimeoutMs`: how long a file locked by another connection is waited for.
    bool openFile(ValueMap& loaded, int busyTimeoutMs);
    OpenResult tryOpen(ValueMap& loaded, std::string& reason, int busyTimeoutMs);
    // What still reads of a damaged store of ours at file_.
    struct Salvaged {
        ValueMap rows;
        SqliteSalvage::Scan scan;
    };
    std::optional<Salvaged> salvageRows();
    // Writes salvaged rows into the fresh store and hands them over as loaded.
    void keepSalvaged(Salvaged salvaged, ValueMap& loaded);
    // The rows of the prefs table; the last step's code (SQLITE_DONE when all
    // read), or the statement's when it could not be `prepared`.
    static int readRows(sqlite3* db, ValueMap& loaded, bool& prepared);
    static void readRow(sqlite3_stmt* row, ValueMap& loaded);
    void moveAside(const std::string& reason);
    // The time a damaged store is kept aside under, "20261231T210700" in UTC.
    static std::string damagedStamp() {
        std::time_t now = std::time(nullptr);
        std::tm parts{};
        gmtime_r(&now, &parts);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
        return text;
    }
    // Why the file is out of reach (or a save to it failed), in this platform's terms.
    Problem platformProblem(bool saving) const;
    void closeFile();
    bool writeChanges();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    ValueMap values_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;  // keys set or deleted since the last save
    bool clearAll_ = false;  // deleteAll() since the last save
    // The rows a damaged file lost at the open, when some were.
    std::optional<SqliteSalvage::Scan> lostAtOpen_;
    bool saveFailed_ = false;  // the last save with changes to write failed
};

// The process-wide store used by game code. The first use without an open()
// opens the default file in the persistent data folder. Main thread only.
class Prefs {
public:
    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.f);
    static void setString(std::string_view key, std::string_view value);
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static bool hasKey(std::string_view key);
    static std::optional<Preferences::Value> value(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    static bool save();
    static bool reach();
    static bool mayHaveLost(std::string_view key);
    static bool keepOnlyWith(std::initializer_list<std::string_view> dependents,
                             std::initializer_list<std::string_view> required);

    // Replace the current store; the one replaced is saved and closed.
    static void open(const std::filesystem::path& file);
    static void openDefault();  // DataPaths::persistentDataPath() / Preferences::FILE_NAME
    static void close();        // saves; a later use opens the default again
    static bool isOpen();
    static Preferences& store();  // the current store, opening the default when none

    // Installs `next` as the current store and hands back the previous one
    // (null when none), unsaved changes included.
    static std::unique_ptr<Preferences> exchange(std::unique_ptr<Preferences> next);
};

// For tests: a temporary persistent data folder holding a fresh store that is
// the process-wide one while this object lives. Restores the previous store and
// data folder afterwards and removes the temporary folder.
class ScopedPrefs {
public:
    ScopedPrefs();
    ~ScopedPrefs();
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path file() const;
    // Closes the store (saving it) and opens the same file again, as a restart would.
    void reopen();

private:
    std::filesystem::path directory_;
    std::string previousDataPath_;
    std::unique_ptr<Preferences> previous_;
};

}  // namespace engine
