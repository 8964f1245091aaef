// The browser's database as the web build keeps what the player owns in it: named records
// of text in one IndexedDB object store. The page reads every record before the game starts,
// so reads answer at once; a write is one readwrite transaction with strict durability, and
// the game waits (suspended, its frame and input held back) until the browser reports it
// committed, so nothing acts on a change the browser could still lose.
#pragma once

#include <optional>
#include <string>

namespace engine {

class WebDatabase {
public:
    // What keeps the records out of reach, as the page last found it.
    enum class Problem { None, Refused, Unreadable };

    // Whether the page opened the database and read its records (a private window or a site
    // whose storage is blocked refuses the database; a read can abort).
    static bool available();
    // Opens the database and reads its records where the page has not yet managed to; true
    // once both worked. Waits (suspended) for the browser.
    static bool reach();
    static Problem problem();
    // The record's text as last written, or none.
    static std::optional<std::string> read(const std::string& key);
    // Replaces the record in one transaction and returns once it committed; false (the
    // record unchanged) when it failed or aborted.
    static bool write(const std::string& key, const std::string& value);
    // Keeps a copy of a record under another name (a damaged record is never destroyed).
    static bool copy(const std::string& from, const std::string& to);
};

}  // namespace engine
