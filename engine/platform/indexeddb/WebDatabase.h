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
    // Whether the page opened the database (a private window may refuse it).
    static bool available();
    // The record's text as last written, or none.
    static std::optional<std::string> read(const std::string& key);
    // Replaces the record in one transaction and returns once it committed; false (the
    // record unchanged) when it failed or aborted.
    static bool write(const std::string& key, const std::string& value);
    // Keeps a copy of a record under another name (a damaged record is never destroyed).
    static bool copy(const std::string& from, const std::string& to);
};

}  // namespace engine
