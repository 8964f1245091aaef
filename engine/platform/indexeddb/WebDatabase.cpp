/*
 * Bridges C++ and the page's JavaScript for named text records. Reads are served from the page's
 * in-memory map, while writes go to the database first and reach the map only after the commit, so
 * a read never returns text that a failed write left behind. The EM_ASYNC_JS functions suspend the
 * C++ caller until the browser answers; the EM_JS ones return at once.
 */
#include "engine/platform/indexeddb/WebDatabase.h"

#include <emscripten.h>

#include <cstdlib>

// The page keeps the open database in Module.baccaratDatabase and a copy of every record in
// Module.baccaratRecords (a Map), filled before main runs when the browser allows it;
// Module.baccaratReach() opens and reads what is still missing.

// clang-format off
EM_JS(int, baccarat_database_available, (), {
    return Module.baccaratDatabase && Module.baccaratRecords ? 1 : 0;
});

// A page without a reach function cannot open anything more, so the answer is then simply whether
// the database and the map are already there.
EM_ASYNC_JS(int, baccarat_database_reach, (), {
    if (!Module.baccaratReach) return Module.baccaratDatabase && Module.baccaratRecords ? 1 : 0;
    try {
        return (await Module.baccaratReach()) ? 1 : 0;
    } catch (error) {
        console.error("the browser's database could not be opened: " + error);
        return 0;
    }
});

// The numbers must match the switch in WebDatabase::problem(), where 0 and anything unknown mean
// None.
EM_JS(int, baccarat_database_problem, (), {
    return Module.baccaratStorage === "refused" ? 1 : Module.baccaratStorage === "unreadable" ? 2 : 0;
});

// Returns a malloc'd, NUL-terminated UTF-8 copy that the caller must free, or 0 when there is no
// such record. The size is counted in bytes, not characters: "é" needs 2 plus 1 for the
// terminator. An empty record still gives a valid pointer, which keeps it distinct from a missing
// one.
EM_JS(char*, baccarat_database_read, (const char* key), {
    const records = Module.baccaratRecords;
    const name = UTF8ToString(key);
    if (!records || !records.has(name)) return 0;
    const text = records.get(name);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_ASYNC_JS(int, baccarat_database_write, (const char* key, const char* value), {
    const database = Module.baccaratDatabase;
    if (!database || !Module.baccaratRecords) return 0;
    const name = UTF8ToString(key);
    const text = UTF8ToString(value);
    try {
        // Waits for the transaction's completion, not just for the put, since a transaction can
        // still abort after its request succeeded. An exception thrown while setting it up rejects
        // the promise too and ends in the catch.
        await new Promise((resolve, reject) => {
            const transaction = database.transaction("records", "readwrite", { durability: "strict" });
            transaction.objectStore("records").put(text, name);
            transaction.oncomplete = resolve;
            transaction.onabort = () => reject(transaction.error || new Error("aborted"));
            transaction.onerror = () => reject(transaction.error || new Error("failed"));
        });
    } catch (error) {
        console.error("the browser's database refused a write of " + name + ": " + error);
        return 0;
    }
    Module.baccaratRecords.set(name, text);
    if (Module.baccaratWrites !== undefined) Module.baccaratWrites++;
    return 1;
});
// clang-format on

namespace engine {

bool WebDatabase::available() { return baccarat_database_available() != 0; }

bool WebDatabase::reach() { return baccarat_database_reach() != 0; }

WebDatabase::Problem WebDatabase::problem() {
    switch (baccarat_database_problem()) {
        case 1: return Problem::Refused;
        case 2: return Problem::Unreadable;
        default: return Problem::None;
    }
}

std::optional<std::string> WebDatabase::read(const std::string& key) {
    char* text = baccarat_database_read(key.c_str());
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

bool WebDatabase::write(const std::string& key, const std::string& value) {
    return baccarat_database_write(key.c_str(), value.c_str()) != 0;
}

// A missing source gives false and writes nothing.
bool WebDatabase::copy(const std::string& from, const std::string& to) {
    const std::optional<std::string> text = read(from);
    return text && write(to, *text);
}

}  // namespace engine
