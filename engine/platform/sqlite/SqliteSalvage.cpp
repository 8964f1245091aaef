#include "engine/platform/sqlite/SqliteSalvage.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/sqlite/SqliteStatement.h"

namespace engine {

namespace {

constexpr char MAGIC[] = "SQLite format 3";  // with its terminating zero: the header's first 16 bytes
constexpr std::size_t HEADER_SIZE = 100;

void putBigEndian16(std::string& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<char>((value >> 8) & 0xff);
    bytes[at + 1] = static_cast<char>(value & 0xff);
}

void putBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

// A header for `bytes` as SQLite writes one, with the given page size: no free
// list (free pages are then only unreachable), rollback journal, UTF-8, and
// the database size left to the file's length.
void writeHeader(std::string& bytes, unsigned pageSize, const SqliteSalvage::Identity& identity) {
    std::fill(bytes.begin(), bytes.begin() + HEADER_SIZE, '\0');
    std::memcpy(bytes.data(), MAGIC, sizeof MAGIC);
    putBigEndian16(bytes, 16, pageSize == 65536 ? 1 : pageSize);
    bytes[18] = 1;  // write and read versions: rollback journal
    bytes[19] = 1;
    bytes[21] = 64;  // payload fractions, fixed by the format
    bytes[22] = 32;
    bytes[23] = 32;
    putBigEndian32(bytes, 24, 1);   // change counter; unequal to the valid-for number below,
    putBigEndian32(bytes, 40, 1);   // so the size comes from the file. Schema cookie.
    putBigEndian32(bytes, 44, 4);   // schema format
    putBigEndian32(bytes, 56, 1);   // UTF-8
    putBigEndian32(bytes, 60, static_cast<std::uint32_t>(identity.userVersion));
    putBigEndian32(bytes, 68, static_cast<std::uint32_t>(identity.applicationId));
    putBigEndian32(bytes, 96, static_cast<std::uint32_t>(sqlite3_libversion_number()));
}

}  // namespace

SqliteSalvage::SqliteSalvage(const std::filesystem::path& file, const Identity& identity) {
    if (tryFile(file, identity)) {
        how_ = "read from the file";
        return;
    }
    if (tryRepairedCopy(file, identity)) how_ = "read through a copy with its header written anew";
}

SqliteSalvage::~SqliteSalvage() { close(); }

void SqliteSalvage::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteSalvage::readsAs(const Identity& identity) const {
    // A damaged file may hold pages past its end: read only what is there.
    sqlite3_exec(db_, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    SqliteStatement probe(db_, identity.layoutProbe.c_str());
    if (!probe.ok()) return false;
    SqliteStatement id(db_, "PRAGMA application_id");
    if (!id.ok() || sqlite3_step(id.get()) != SQLITE_ROW) return false;
    return sqlite3_column_int(id.get(), 0) == identity.applicationId;
}

bool SqliteSalvage::tryFile(const std::filesystem::path& file, const Identity& identity) {
    // Read and write, so that a side log is read as SQLite reads it; nothing is
    // written, and closing must not fold the log into the damaged file.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (readsAs(identity)) return true;
    close();
    return false;
}

bool SqliteSalvage::tryRepairedCopy(const std::filesystem::path& file, const Identity& identity) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 512) return false;
    // Only a header that no longer says SQLite is written anew: a file that
    // says so and still does not read as ours is somebody else's.
    if (std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) == 0) return false;
    // Page 1 holds the schema's table right after the header.
    const auto pageType = static_cast<unsigned char>(bytes[HEADER_SIZE]);
    if (pageType != 0x0d && pageType != 0x05) return false;
    for (unsigned pageSize : {4096u, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u}) {
        std::string copy = bytes;
        copy.resize((copy.size() + pageSize - 1) / pageSize * pageSize, '\0');
        writeHeader(copy, pageSize, identity);
        const auto size = static_cast<sqlite3_int64>(copy.size());
        auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
        if (!buffer) return false;
        std::memcpy(buffer, copy.data(), copy.size());
        if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_free(buffer);
            close();
            return false;
        }
        const unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY;
        if (sqlite3_deserialize(db_, "main", buffer, size, size, flags) == SQLITE_OK && readsAs(identity)) {
            // The schema read: the page size fits only if a row of the table reads too.
            SqliteStatement row(db_, identity.layoutProbe.c_str());
            if (row.ok() && sqlite3_step(row.get()) == SQLITE_ROW) return true;
        }
        close();
    }
    return false;
}

SqliteSalvage::Scan SqliteSalvage::scan(const std::string& select, const std::string& keyColumn, bool textKeys,
                                        const std::function<void(sqlite3_stmt*)>& onRow) const {
    Scan result;
    if (!db_) return result;
    // Reads on in key order, from `from` on (from the start when none); the
    // last key read goes into `last`. True when it reached the end.
    auto readOn = [&](const std::optional<std::string>& from, std::optional<std::string>& last) {
        const std::string sql =
            select + (from ? " WHERE " + keyColumn + " >= ?1" : std::string()) + " ORDER BY " + keyColumn;
        SqliteStatement rows(db_, sql.c_str());
        if (!rows.ok()) return false;
        if (from) rows.bindText(1, *from);
        int step;
        while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
            last = rows.columnText(0);
            ++result.rowsRead;
            onRow(rows.get());
        }
        return step == SQLITE_DONE;
    };
    std::optional<std::string> last;
    if (readOn(std::nullopt, last)) return result;
    bool reachedEnd = false;
    std::optional<std::string> lastResumed;
    while (textKeys && !reachedEnd) {
        const std::optional<std::string> next = firstKeyPast(select, keyColumn, last.value_or(""), onRow);
        // Each search must get past the one before, or a read that stops at once where
        // it resumed would find the same key for ever.
        if (!next || (lastResumed && *next <= *lastResumed)) break;
        lastResumed = next;
        result.gaps.push_back({last, next});
        const std::optional<std::string> before = last;
        reachedEnd = readOn(next, last);
        if (!reachedEnd && last == before) last = *next;  // nothing read from there: search past it
    }
    // From the end backwards, until the damage stops it: this also reads the
    // rows a search past the damage stepped over.
    std::optional<std::string> lowest;
    {
        SqliteStatement rows(db_, (select + " ORDER BY " + keyColumn + " DESC").c_str());
        while (rows.ok() && sqlite3_step(rows.get()) == SQLITE_ROW) {
            lowest = rows.columnText(0);
            ++result.rowsRead;
            onRow(rows.get());
        }
    }
    if (!reachedEnd) {
        const bool beyond = lowest && (!last || !textKeys || *lowest > *last);
        result.gaps.push_back({last, beyond ? lowest : std::nullopt});
    }
    return result;
}

std::optional<std::string> SqliteSalvage::firstKeyPast(const std::string& select, const std::string& keyColumn,
                                                       const std::string& after,
                                                       const std::function<void(sqlite3_stmt*)>& onRow) const {
    // Keys as numbers of KEY_BYTES bytes: halving the range between a key
    // whose look-up meets the damage and one whose look-up does not finds
    // where the readable rows begin again.
    constexpr std::size_t KEY_BYTES = 48;
    using Number = std::vector<unsigned>;
    auto toNumber = [](const std::string& key) {
        Number n(KEY_BYTES, 0);
        for (std::size_t i = 0; i < KEY_BYTES && i < key.size(); ++i) n[i] = static_cast<unsigned char>(key[i]);
        return n;
    };
    auto toKey = [](const Number& n) {
        std::string key;
        for (unsigned byte : n) key += static_cast<char>(byte);
        while (!key.empty() && key.back() == '\0') key.pop_back();
        return key;
    };
    auto midpoint = [](const Number& a, const Number& b) {
        Number sum(KEY_BYTES + 1, 0);  // sum[0] carries
        unsigned carry = 0;
        for (std::size_t i = KEY_BYTES; i-- > 0;) {
            const unsigned total = a[i] + b[i] + carry;
            sum[i + 1] = total & 0xff;
            carry = total >> 8;
        }
        sum[0] = carry;
        Number half(KEY_BYTES, 0);
        unsigned remainder = sum[0];
        for (std::size_t i = 0; i < KEY_BYTES; ++i) {
            const unsigned value = remainder * 256 + sum[i + 1];
            half[i] = value / 2;
            remainder = value % 2;
        }
        return half;
    };

    SqliteStatement seek(db_, (select + " WHERE " + keyColumn + " >= ?1 ORDER BY " + keyColumn + " LIMIT 1").c_str());
    if (!seek.ok()) return std::nullopt;
    Number low = toNumber(after + '\1');  // just past the last key read
    Number high(KEY_BYTES, 0xff);
    std::optional<std::string> found;
    for (int step = 0; step < static_cast<int>(KEY_BYTES) * 8 + 8; ++step) {
        const Number middle = midpoint(low, high);
        if (middle == low || middle == high) break;
        seek.bindText(1, toKey(middle));
        const int rc = sqlite3_step(seek.get());
        if (rc == SQLITE_ROW) {
            found = seek.columnText(0);
            high = middle;
        } else if (rc == SQLITE_DONE) {
            high = middle;
        } else {
            low = middle;
        }
        sqlite3_reset(seek.get());
    }
    // Where the look-ups turn is a key of a page above the damaged one: it
    // reads when looked up by itself.
    SqliteStatement exact(db_, (select + " WHERE " + keyColumn + " = ?1").c_str());
    for (const Number& bound : {low, high}) {
        if (!exact.ok()) break;
        exact.bindText(1, toKey(bound));
        if (sqlite3_step(exact.get()) == SQLITE_ROW) onRow(exact.get());
        sqlite3_reset(exact.get());
    }
    if (found && *found <= after) return std::nullopt;
    return found;
}

}  // namespace engine
