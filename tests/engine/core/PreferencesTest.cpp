/*
 * Exercises a typed key-value store backed by an SQLite file, and the process-wide front to it.
 * Tests on the fixture open one path again and again: a first store writes, then a second one
 * reads, so a value held only in memory cannot pass for a saved one. The damage tests take the
 * bytes of a real store, spoil a chosen region, write them back and open the result, with SQLite's
 * own reader as the yardstick for which rows must survive. The lock tests hold the file through
 * another connection and check that changes wait in memory. The last tests swap the process-wide
 * store and put it back.
 */
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "base/Log.h"
#include "engine/core/DataPaths.h"
#include "engine/core/PrefsTestSupport.h"

using engine::Preferences;
using engine::Prefs;
using prefs_test::ExclusiveLock;
using prefs_test::namesContaining;
using prefs_test::readBytes;
using prefs_test::TempDir;
using prefs_test::writeBytes;

namespace {

// Ground shared by the store tests. GoogleTest builds a new fixture for each test, so every test
// has its own dir_, while all calls of file() within one test name the same path.
class PreferencesTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir_.path() / "preferences.sqlite"; }
    // Each call makes a separate store on the same file, even while an earlier one is still open.
    // In an expression such as open()->getInt("saved") the store lives until the end of the full
    // expression, then closes.
    std::unique_ptr<Preferences> open() const { return std::make_unique<Preferences>(file()); }

    // Runs SQL on the file through a connection of its own.
    void exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        std::string text = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << text;
    }

    TempDir dir_;
};

TEST_F(PreferencesTest, EachTypeReadsBackOnlyThroughItsOwnGetterAndSurvivesReopen) {
    // Run twice: on the store that was just filled, before any save, and on a new one after
    // reopening. A type lost in memory fails the first run, and one lost in the file fails the
    // second.
    auto check = [](const Preferences& p) {
        EXPECT_EQ(p.getString("text"), "hello");
        EXPECT_EQ(p.getInt("int"), 42);
        EXPECT_EQ(p.getFloat("float"), 1.5f);
        // Another type, or no key at all, gives the caller's default.
        EXPECT_EQ(p.getString("int", "d"), "d");
        EXPECT_EQ(p.getString("float", "d"), "d");
        EXPECT_EQ(p.getInt("text", 7), 7);
        EXPECT_EQ(p.getInt("float", 7), 7);
        EXPECT_EQ(p.getFloat("text", 2.5f), 2.5f);
        EXPECT_EQ(p.getFloat("int", 2.5f), 2.5f);
        EXPECT_EQ(p.getInt("missing"), 0);
        EXPECT_EQ(p.getFloat("missing"), 0.f);
        EXPECT_EQ(p.getString("missing"), "");
        // A set under another type replaces the type.
        EXPECT_EQ(p.getString("retyped", "d"), "d");
        EXPECT_EQ(p.getInt("retyped"), 3);
        EXPECT_TRUE(p.hasKey("int"));
        EXPECT_FALSE(p.hasKey("missing"));
        // The typed value, as the headless driver reports it.
        EXPECT_EQ(p.value("int"), Preferences::Value(42));
        EXPECT_EQ(p.value("float"), Preferences::Value(1.5f));
        EXPECT_EQ(p.value("retyped"), Preferences::Value(3));
        EXPECT_EQ(p.value("text"), Preferences::Value(std::string("hello")));
        EXPECT_FALSE(p.value("missing").has_value());
    };
    {
        auto p = open();
        p->setString("text", "hello");
        p->setInt("int", 42);
        p->setFloat("float", 1.5f);
        // Both sets happen before the save, so the second has to replace the pending text as well
        // as its type. If the text lingered, getString would give it instead of "d".
        p->setString("retyped", "was text");
        p->setInt("retyped", 3);
        check(*p);
        EXPECT_TRUE(p->save());
    }
    check(*open());
}

// Each read passes a default that is not among the written values (123, 5 and "d"), so a missing
// key cannot look like a correct round trip. This matters most for the zeros and the empty string,
// which are the defaults used elsewhere.
TEST_F(PreferencesTest, ExtremeValuesRoundTripExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1e-45f rounds to the smallest positive denormal float, which would be lost if tiny values
    // were flushed to zero. NaN is a case of its own because SQLite turns a NaN bound as a REAL
    // into NULL.
    const std::vector<float> floats = {0.f, -0.f, 1e-45f, std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(), 0.1f, nan};
    const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // The last text gives its length, 3, because the constructor from a plain C string would stop
    // at the zero byte and test only "a". Its round trip shows that lengths are kept, not
    // terminators.
    const std::vector<std::string> texts = {"", std::string(100000, 'x'), "naïve 日本語 ✓", std::string("a\0b", 3)};
    {
        auto p = open();
        for (std::size_t i = 0; i < floats.size(); ++i) p->setFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < ints.size(); ++i) p->setInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < texts.size(); ++i) p->setString("s" + std::to_string(i), texts[i]);
        ASSERT_TRUE(p->save());
    }
    auto p = open();
    for (std::size_t i = 0; i < floats.size(); ++i) {
        float value = p->getFloat("f" + std::to_string(i), 123.f);
        // NaN compares unequal even to itself, so it needs its own check. For the others, equality
        // alone would accept 0 for -0, hence the look at the sign bit.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(value)) << i;
        } else {
            EXPECT_EQ(value, floats[i]) << i;
            EXPECT_EQ(std::signbit(value), std::signbit(floats[i])) << i;
        }
    }
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(p->getInt("i" + std::to_string(i), 5), ints[i]) << i;
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(p->getString("s" + std::to_string(i), "d"), texts[i]) << i;
}

TEST_F(PreferencesTest, ChangesReachTheFileOnlyOnSaveOrCleanClose) {
    auto p = open();
    p->setInt("saved", 1);
    // Reads through a second store while p still holds the change, so it sees what the file holds
    // and not what p has in memory.
    EXPECT_FALSE(open()->hasKey("saved"));
    EXPECT_TRUE(p->hasUnsavedChanges());
    ASSERT_TRUE(p->save());
    EXPECT_FALSE(p->hasUnsavedChanges());
    EXPECT_EQ(open()->getInt("saved"), 1);

    p->setInt("at close", 2);
    // Destroying the store writes its pending changes. No save is called for this key, so the
    // close alone must have brought it to the file.
    p.reset();
    EXPECT_EQ(open()->getInt("at close"), 2);
}

TEST_F(PreferencesTest, DeletionsArePersistedBySave) {
    {
        auto p = open();
        for (const char* key : {"a", "b", "c"}) p->setInt(key, 1);
        ASSERT_TRUE(p->save());
        // The keys were committed by the save before, so this deletion has to reach rows already
        // in the file and not just cancel pending sets. Deleting a key that does not exist must
        // leave the save able to succeed.
        p->deleteKey("a");
        p->deleteKey("never there");
        ASSERT_TRUE(p->save());
    }
    {
        auto p = open();
        EXPECT_FALSE(p->hasKey("a"));
        EXPECT_TRUE(p->hasKey("b"));
        EXPECT_EQ(p->size(), 2u);
        // The order of the pending changes counts: the clearing comes first, then the set. Of "b",
        // "c" and "after" only the last may remain, which is the size of 1 seen on reopening.
        p->deleteAll();
        EXPECT_FALSE(p->hasKey("b"));
        p->setString("after", "x");  // a set after deleteAll survives it
        ASSERT_TRUE(p->save());
    }
    auto p = open();
    EXPECT_EQ(p->size(), 1u);
    EXPECT_EQ(p->getString("after"), "x");
}

TEST_F(PreferencesTest, KeysAndValuesWithSqlTextAreStoredLiterally) {
    const std::vector<std::string> texts = {
        "it's",
        "say \"hi\"",
        "a; b; c",
        "x'); DROP TABLE prefs; --",
        "' OR '1'='1",
        "\"; DELETE FROM prefs; --",
        "?1 ?2 :name @v $x",
        "%s %d %n",
        "\\'\\\"",
        "key\nwith\nlines",
    };
    {
        auto p = open();
        for (const auto& text : texts) p->setString(text, text);
        p->setString("plain", texts[3]);
        ASSERT_TRUE(p->save());
        // Pasted between quotes into a statement, this key would read key = '' OR '1'='1', which
        // is true for every row, and the deletion would empty the table.
        p->deleteKey("' OR '1'='1");  // must remove that key only
        ASSERT_TRUE(p->save());
    }
    auto p = open();
    // Ten texts and "plain" make eleven keys, and one was deleted, so ten remain, which happens to
    // equal texts.size().
    EXPECT_EQ(p->size(), texts.size());
    for (const auto& text : texts) {
        if (text == "' OR '1'='1") continue;
        EXPECT_EQ(p->getString(text, "<absent>"), text);
    }
    EXPECT_FALSE(p->hasKey("' OR '1'='1"));
    EXPECT_EQ(p->getString("plain"), texts[3]);
}

// Makes a real store holding `keys` keys with long values and returns its bytes.
// What a reader of its own finds in `bytes`, as any SQLite tool would read a
// damaged table (told to read what is there): every row in key order until
// the damage stops it, and from the last row backwards until it stops again;
// and, for each of `keys`, a look-up of that one row. The key and its text.
std::map<std::string, std::string> independentlyRead(const std::filesystem::path& scratch, const std::string& bytes,
                                                     const std::vector<std::string>& keys, bool lookUpEach = false) {
    // All passes fill the same map, so a row found by more than one of them counts once.
    std::map<std::string, std::string> found;
    // Works on a copy under its own name, removed at the end, so that this reader cannot change
    // the file the store under test will open.
    writeBytes(scratch, bytes);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
        auto read = [&](const char* sql, const std::string* key) {
            sqlite3_stmt* rows = nullptr;
            // A file too broken to prepare the query, or one without a prefs table, simply adds
            // nothing. An empty result is a valid answer for the callers.
            if (sqlite3_prepare_v2(db, sql, -1, &rows, nullptr) != SQLITE_OK) return;
            if (key) sqlite3_bind_text(rows, 1, key->c_str(), -1, SQLITE_TRANSIENT);
            // The loop ends on any result other than a row, whether the end of the table or an
            // error at a damaged page. Rows read before that point stay in the map.
            while (sqlite3_step(rows) == SQLITE_ROW) {
                // SQLite owns these texts and may release them at the next step, so they are
                // copied into the map at once. A NULL column gives a null pointer, stored here as
                // an empty string.
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
                found[name ? name : ""] = text ? text : "";
            }
            sqlite3_finalize(rows);
        };
        read("SELECT key, CAST(value AS TEXT) FROM prefs ORDER BY key", nullptr);
        // Reaches rows beyond the damage. If the fifth of ten leaves is broken, the ascending pass
        // yields the first four and this one the tenth back to the sixth.
        read("SELECT key, CAST(value AS TEXT) FROM prefs ORDER BY key DESC", nullptr);
        // A look-up walks down the tree to one row without crossing the other leaves, so it can
        // find a row between two damaged places that both scans stop short of. Without this flag
        // `keys` has no effect.
        if (lookUpEach)
            for (const std::string& key : keys) read("SELECT key, CAST(value AS TEXT) FROM prefs WHERE key = ?1", &key);
    }
    // Called after a failed open too, since SQLite usually hands out a handle even then, and it
    // must be closed. Closing a null handle does nothing.
    sqlite3_close(db);
    std::filesystem::remove(scratch);
    return found;
}

std::vector<std::string> numberedKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

// Fills a store with `keys` rows and returns the file's bytes. Each value is 200 times one letter
// chosen by the key's number: key27 gets 'b', as 27 % 26 is 1. Tests rebuild the expected value
// from the same formula. The inner block closes the store before the bytes are read, and the file
// is removed so that the path can be used again.
std::string realStoreBytes(const std::filesystem::path& file, int keys) {
    {
        Preferences p(file);
        for (int i = 0; i < keys; ++i) p.setString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
        p.save();
    }
    std::string bytes = readBytes(file);
    std::filesystem::remove(file);
    return bytes;
}

// Gives a well-formed SQLite file that has no prefs table. The store must treat it like damage and
// set it aside, not add its own table to someone else's data.
std::string otherSchemaBytes(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE scores(name TEXT, points INTEGER);"
                 "INSERT INTO scores VALUES('someone', 10);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = readBytes(file);
    std::filesystem::remove(file);
    return bytes;
}

// The seed is fixed, so a failure repeats with the same bytes. Each call starts the sequence
// again: randomBytes(3000) equals the first 3000 bytes of randomBytes(8192).
std::string randomBytes(std::size_t size) {
    std::mt19937 random(12345);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideWithItsSideFilesAndAFreshStoreStarts) {
    const std::filesystem::path scratch = dir_.path() / "scratch.sqlite";
    const std::string real = realStoreBytes(scratch, 300);
    // The values alone take 300 x 200 = 60,000 bytes. The file must be well over two pages long,
    // or the truncated cases would cut off little or nothing.
    ASSERT_GT(real.size(), 16u * 4096u);
    struct Case {
        std::string name;
        std::string bytes;
        std::string wal;  // side file written beside it, when not empty
    };
    const std::vector<Case> cases = {
        {"random bytes", randomBytes(8192), randomBytes(3000)},
        {"a text file", "player_credits=100\n", ""},
        {"only the header survived", real.substr(0, 100), ""},
        {"truncated to two pages", real.substr(0, 2 * 4096), ""},
        {"truncated halfway", real.substr(0, real.size() / 2), ""},
        {"first page zeroed", std::string(4096, '\0') + real.substr(4096), ""},
        {"a SQLite file of another schema", otherSchemaBytes(scratch), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file(), c.bytes);
        if (!c.wal.empty()) writeBytes(file().string() + "-wal", c.wal);
        // Set up before the store opens, because damage is found and reported during the opening
        // itself.
        base::LogCapture log;
        {
            auto p = open();
            EXPECT_TRUE(log.containsSubstring("is damaged"));
            ASSERT_FALSE(log.lines().empty());
            EXPECT_EQ(log.lines().back().level, base::LogLevel::Error);
            EXPECT_TRUE(p->isBackedByFile());
            // Every row a reader of its own still finds is kept (none in most of
            // these), and nothing that is not a row of the file.
            for (const auto& [key, value] : independentlyRead(scratch, c.bytes, numberedKeys(300)))
                EXPECT_EQ(p->getString(key), value) << key;
            // Counts the known keys that survived, each with its full value, and compares the
            // count with the store's size. A key made up from the damaged bytes would make the
            // size larger than the count. This has to come before "fresh" is set.
            std::size_t kept = 0;
            for (int i = 0; i < 300; ++i)
                if (p->hasKey("key" + std::to_string(i))) {
                    ++kept;
                    EXPECT_EQ(p->getString("key" + std::to_string(i)), std::string(200, char('a' + i % 26)));
                }
            EXPECT_EQ(p->size(), kept);
            p->setInt("fresh", 1);
            EXPECT_TRUE(p->save());
        }
        EXPECT_EQ(open()->getInt("fresh"), 1);

        // The player's file is kept byte for byte, its side file beside it.
        auto moved = namesContaining(dir_.path(), ".damaged-");
        // Sorts the moved files by role. A case without a side file of its own may still leave
        // one, so the -wal names are checked only where the case wrote one.
        std::vector<std::string> mains, wals;
        for (const auto& name : moved) {
            if (name.ends_with("-wal")) wals.push_back(name);
            else if (!name.ends_with("-shm")) mains.push_back(name);  // the lock index may travel too
        }
        ASSERT_EQ(mains.size(), 1u);
        EXPECT_TRUE(mains[0].starts_with("preferences.sqlite.damaged-2")) << mains[0];
        EXPECT_EQ(readBytes(dir_.path() / mains[0]), c.bytes);
        if (!c.wal.empty()) {
            // SQLite finds a write-ahead log by the database's name plus "-wal". The moved pair
            // must keep that relation, or the log could no longer be read with its file.
            ASSERT_EQ(wals.size(), 1u);
            EXPECT_EQ(wals[0], mains[0] + "-wal");
            EXPECT_EQ(readBytes(dir_.path() / wals[0]), c.wal);
        }
        // Clears the folder for the next case, which again expects exactly one moved main file and
        // must not meet the fresh store of this one.
        for (const auto& name : moved) std::filesystem::remove(dir_.path() / name);
        std::filesystem::remove(file());
    }
}

// Reads four bytes, highest first, as SQLite stores numbers in its header: 00 00 01 02 gives 258.
// The casts to unsigned char keep a byte of 0x80 or more from becoming negative and filling the
// higher bits.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) << 24 |
                                      static_cast<unsigned char>(bytes[at + 1]) << 16 |
                                      static_cast<unsigned char>(bytes[at + 2]) << 8 |
                                      static_cast<unsigned char>(bytes[at + 3]));
}

// The page size stands in bytes 16 and 17 of the header, highest first, so 10 00 (hex) means 4096.
// The largest size, 65536, does not fit in two bytes and is stored as 1. Needs at least 18 bytes
// of input.
std::size_t pageSize(const std::string& bytes) {
    const std::size_t size =
        static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
    return size == 1 ? 65536 : size;
}

// Damage that the integrity check finds while every row still reads (pages
// outside the table), and damage inside the table, where some rows no longer read.
TEST_F(PreferencesTest, ADamagedStoreWhoseRowsAllStillReadStartsTheFreshStoreWithThem) {
    // A store with free pages: 300 keys written, the first 200 removed again.
    {
        Preferences p(file());
        for (int i = 0; i < 300; ++i)
            p.setString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
        p.setInt("player_client_created", 1);
        p.setFloat("player_total_purchased", 4.99f);
        ASSERT_TRUE(p.save());
        // Leaves key200 to key299 and the two player keys, 102 in all, the number expected in the
        // log and in the store below. The pages emptied by the deletions go to the file's free
        // list, which the next cases damage.
        for (int i = 0; i < 200; ++i) p.deleteKey("key" + std::to_string(i));
        ASSERT_TRUE(p.save());
    }
    const std::string withFreePages = readBytes(file());
    ASSERT_NE(bigEndian32(withFreePages, 32), 0u) << "the store has a free list";
    const std::string full = realStoreBytes(dir_.path() / "scratch.sqlite", 300);

    struct Case {
        std::string name;
        std::string bytes;
        // True when the damage lies outside the table, so nothing may be missing; false when a
        // part of the table itself is gone.
        bool rowsKept;
    };
    std::vector<Case> cases;
    {
        std::string orphaned = withFreePages;  // the free list forgotten: its pages belong to nothing
        // Bytes 32 to 35 of the header name the first free-list page and bytes 36 to 39 count the
        // free pages. Clearing both makes the header consistent with itself, while the pages still
        // in the file are no longer accounted for.
        std::fill(orphaned.begin() + 32, orphaned.begin() + 40, '\0');
        cases.push_back({"free pages orphaned", orphaned, true});
    }
    {
        std::string trunk = withFreePages;  // the free list's first page overwritten
        const std::size_t size = pageSize(trunk);
        // SQLite numbers pages from 1, so the offset uses the number less one: with 4096-byte
        // pages, page 5 starts at 4 x 4096 = 16384.
        const auto first = static_cast<std::ptrdiff_t>((bigEndian32(trunk, 32) - 1) * size);
        std::fill_n(trunk.begin() + first, size, '\xff');
        cases.push_back({"free list page overwritten", trunk, true});
    }
    {
        std::string leaf = full;  // the last leaf of the table zeroed
        const std::size_t size = pageSize(leaf);
        std::size_t last = 0;
        // The first byte of a b-tree page tells its kind, and 0x0a is a leaf of an index tree, the
        // form in which SQLite keeps a WITHOUT ROWID table. The search skips the first page, where
        // the file header stands in that place. The page found is the last in the file, which need
        // not be the last in key order.
        for (std::size_t page = 1; page * size < leaf.size(); ++page)
            if (leaf[page * size] == '\x0a') last = page;
        ASSERT_NE(last, 0u);
        std::fill_n(leaf.begin() + static_cast<std::ptrdiff_t>(last * size), size, '\0');
        cases.push_back({"a leaf of the table zeroed", leaf, false});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file());
        writeBytes(file(), c.bytes);
        base::LogCapture log;
        {
            auto p = open();
            EXPECT_TRUE(log.containsSubstring("is damaged"));
            ASSERT_TRUE(p->isBackedByFile());
            if (c.rowsKept) {
                EXPECT_TRUE(log.containsSubstring("every row of the damaged file still read; its 102 keys"));
                EXPECT_EQ(p->size(), 102u);
                EXPECT_EQ(p->getInt("player_client_created"), 1);
                EXPECT_EQ(p->getFloat("player_total_purchased"), 4.99f);
                for (int i = 200; i < 300; ++i)
                    EXPECT_EQ(p->getString("key" + std::to_string(i)), std::string(200, char('a' + i % 26)))
                        << i;
            } else {
                // Every row that still reads is kept, and the log says what was lost.
                const auto readable =
                    independentlyRead(dir_.path() / "oracle.sqlite", c.bytes, numberedKeys(300));
                // One 4096-byte leaf has room for at most 20 values of 200 bytes, so most of the
                // 300 rows must still read. Without this bound the loop below could pass on an
                // almost empty map.
                ASSERT_GT(readable.size(), 200u);
                EXPECT_LT(p->size(), 300u);
                EXPECT_TRUE(log.containsSubstring(std::to_string(p->size()) + " keys of the damaged file still read"));
                EXPECT_TRUE(log.containsSubstring("; lost: the rows after"));
                // The reader's rows are the least the store must keep. It may recover more, so its
                // size is compared with the log and not with this map.
                for (const auto& [key, value] : readable) EXPECT_EQ(p->getString(key), value) << key;
            }
        }
        // Kept in the fresh file, not only in memory; the damaged one set aside whole.
        if (c.rowsKept) EXPECT_EQ(open()->size(), 102u);
        else EXPECT_GE(open()->size(), independentlyRead(dir_.path() / "oracle.sqlite", c.bytes, numberedKeys(300)).size());
        auto moved = namesContaining(dir_.path(), ".damaged-");
        // Only the main file is counted and compared; side files may or may not have moved with
        // it.
        std::erase_if(moved, [](const std::string& n) { return n.ends_with("-wal") || n.ends_with("-shm"); });
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(readBytes(dir_.path() / moved[0]), c.bytes);
        for (const auto& name : namesContaining(dir_.path(), ".damaged-"))
            std::filesystem::remove(dir_.path() / name);
    }
}

// A player's record of 338 rows (the player's keys among many others, one of
// them longer than a page) meets damage that leaves most of it readable: every
// row a reader of its own still finds is carried over with its value, the
// player's credits among them; the damaged file stays aside as it was, and the
// log names what was kept and the range lost.
TEST_F(PreferencesTest, EveryRowThatStillReadsIsCarriedOverFromAPartlyDamagedStore) {
    std::map<std::string, std::string> written;
    {
        Preferences p(file());
        for (int i = 0; i < 330; ++i) {
            const std::string key = "stat_" + std::to_string(1000 + i);
            // Lengths run from 60 to 149 and letters repeat every 26 keys, so rows differ in size
            // and a value attached to the wrong key is likely to show. For i = 95 the value is 65
            // times 'r'.
            written[key] = std::string(60 + i % 90, char('a' + i % 26));
            p.setString(key, written[key]);
        }
        const std::pair<const char*, std::string> player[] = {
            {"player_credits", "7654321"}, {"player_experience", "1234"}, {"player_level", "9"},
            {"player_uuid", "device-1"}, {"store_consumed_transactions", std::string(6000, 'x')},
            {"Tutorial", "1"}, {"Language", "en"}, {"player_stats", "{}"}};
        for (const auto& [key, value] : player) {
            written[key] = value;
            p.setString(key, value);
        }
        ASSERT_TRUE(p.save());
    }
    ASSERT_EQ(written.size(), 338u);
    const std::string whole = readBytes(file());
    const std::size_t size = pageSize(whole);
    const std::size_t pages = whole.size() / size;
    std::vector<std::string> keys;
    for (const auto& entry : written) keys.push_back(entry.first);

    struct Case {
        std::string name;
        std::string bytes;
        bool creditsRead;  // what the reader of its own finds of the player's credits
    };
    // Counts pages from 0, unlike SQLite's own numbers, so pages - 1 is the last one. Page 0 holds
    // the file header and is not used here.
    auto zeroPage = [&](std::size_t page) {
        std::string bytes = whole;
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(page * size), size, '\0');
        return bytes;
    };
    std::string headerZeroed = whole;
    // Only the 100-byte header goes; the rest of the first page and all other pages stay. SQLite
    // then refuses the file as a whole, although the rows are still in it.
    std::fill_n(headerZeroed.begin(), 100, '\0');
    const std::vector<Case> cases = {
        {"the last page zeroed", zeroPage(pages - 1), true},
        {"a page in the middle zeroed", zeroPage(pages / 2), true},
        {"truncated by a quarter", whole.substr(0, whole.size() * 3 / 4), true},
        {"the header zeroed", headerZeroed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file());
        // This loop tidies up at the start of a round, so the files set aside by the previous case
        // do not count in this one.
        for (const auto& name : namesContaining(dir_.path(), ".damaged-")) std::filesystem::remove(dir_.path() / name);
        const auto readable = independentlyRead(dir_.path() / "oracle.sqlite", c.bytes, keys);
        EXPECT_EQ(independentlyRead(dir_.path() / "oracle.sqlite", c.bytes, {"player_credits"}, true)
                          .count("player_credits") == 1,
                  c.creditsRead);
        writeBytes(file(), c.bytes);
        base::LogCapture log;
        auto p = open();
        ASSERT_TRUE(p->isBackedByFile());
        // Expected in every case, also with the header zeroed, where the reader above finds
        // nothing. There the store has to recover rows that an ordinary SQLite connection cannot
        // reach.
        EXPECT_EQ(p->getString("player_credits"), "7654321");
        for (const auto& [key, value] : readable) EXPECT_EQ(p->getString(key), value) << key;
        std::size_t kept = 0;
        for (const auto& [key, value] : written)
            if (p->hasKey(key)) {
                ++kept;
                EXPECT_EQ(p->getString(key), value) << key;
            }
        EXPECT_EQ(p->size(), kept) << "nothing that was not written";
        // More than 169 of the 338 rows. In the header case `readable` is empty, so this is what
        // demands a broad recovery there.
        EXPECT_GT(kept, written.size() / 2);
        if (kept < written.size()) {
            EXPECT_TRUE(log.containsSubstring(std::to_string(kept) + " keys of the damaged file still read"));
            EXPECT_TRUE(log.containsSubstring("player_credits"));
            EXPECT_TRUE(log.containsSubstring("; lost: the rows"));
        }
        // Closes the store first, so the next open reads what was written to the fresh file.
        p.reset();
        EXPECT_EQ(open()->getString("player_credits"), "7654321") << "kept in the fresh file";
        auto moved = namesContaining(dir_.path(), ".damaged-");
        std::erase_if(moved, [](const std::string& n) { return n.ends_with("-wal") || n.ends_with("-shm"); });
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(readBytes(dir_.path() / moved[0]), c.bytes);
    }
}

// Keys that agree with another are not carried without it: when it lay where
// the damage was, they are dropped and the store saved so; a key that lay
// where everything read was simply absent.
TEST_F(PreferencesTest, KeysThatAgreeWithOneThatMayHaveBeenLostAreDroppedWithIt) {
    {
        Preferences p(file());
        // The 300 rows sort between "a_credits" and "z_round" and fill many leaves, so the two
        // keys lie far apart and zeroing the leaf of one leaves the other readable.
        for (int i = 0; i < 300; ++i) p.setString("key" + std::to_string(1000 + i), std::string(200, 'k'));
        p.setString("a_credits", "5000");
        p.setString("z_round", "100");
        ASSERT_TRUE(p.save());
    }
    // The last leaf in key order, which holds z_round, zeroed.
    std::string bytes = readBytes(file());
    const std::size_t size = pageSize(bytes);
    std::size_t holder = 0;
    // Looks for the key's text inside each leaf instead of relying on page order, since the last
    // leaf by key can stand anywhere in the file.
    for (std::size_t page = 1; page * size < bytes.size(); ++page)
        if (bytes[page * size] == '\x0a' && bytes.substr(page * size, size).find("z_round") != std::string::npos)
            holder = page;
    ASSERT_NE(holder, 0u);
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(holder * size), size, '\0');
    writeBytes(file(), bytes);

    base::LogCapture log;
    {
        auto p = open();
        ASSERT_EQ(p->getString("a_credits"), "5000");
        EXPECT_FALSE(p->hasKey("z_round"));
        EXPECT_TRUE(p->mayHaveLost("z_round"));
        EXPECT_FALSE(p->mayHaveLost("a_absent")) << "before every damaged range: never there";
        // The first list is dropped if a key of the second may have been lost, and the result is
        // true when nothing had to go. Here "a_absent" is missing, but everything around its place
        // was read, so its absence is genuine. The two calls that keep "a_credits" come before the
        // one that drops it.
        EXPECT_TRUE(p->keepOnlyWith({"a_credits"}, {"a_absent"}));
        EXPECT_EQ(p->getString("a_credits"), "5000");
        EXPECT_TRUE(p->keepOnlyWith({"z_round"}, {"a_credits"})) << "what it agrees with read";
        EXPECT_FALSE(p->keepOnlyWith({"a_credits"}, {"z_round"}));
        EXPECT_FALSE(p->hasKey("a_credits"));
        EXPECT_TRUE(log.containsSubstring("z_round may have been lost"));
    }
    EXPECT_FALSE(open()->hasKey("a_credits")) << "dropped in the file too";
}

TEST_F(PreferencesTest, SecondDamageInTheSameSecondGetsItsOwnName) {
    for (int i = 0; i < 2; ++i) {
        // The first round's file is set aside when the store opens, and the second round then
        // writes over the fresh store. A name built from the time alone could repeat and replace
        // the first file.
        writeBytes(file(), "not a store " + std::to_string(i));
        Preferences p(file());
    }
    auto moved = namesContaining(dir_.path(), ".damaged-");
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {readBytes(dir_.path() / moved[0]), readBytes(dir_.path() / moved[1])};
    // The order in which the folder lists the names is not under test, so the contents are sorted
    // before the comparison.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"not a store 0", "not a store 1"}));
}

TEST_F(PreferencesTest, FailedSaveKeepsChangesAndReportsFailure) {
    auto p = open();
    p->setInt("credits", 1);
    ASSERT_TRUE(p->save());

    // Another connection holds the write lock, so the save cannot commit.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, so the save
    // below is certain to find it held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    p->setInt("credits", 2);
    p->deleteKey("gone");
    {
        base::LogCapture log;
        EXPECT_FALSE(p->save());
        EXPECT_TRUE(log.containsSubstring("save failed"));
        EXPECT_EQ(log.lines().back().level, base::LogLevel::Error);
    }
    EXPECT_TRUE(p->hasUnsavedChanges());
    EXPECT_EQ(p->getInt("credits"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing is set again before this save. It succeeds with credits at 2 only if the failed
    // attempt kept the pending changes.
    EXPECT_TRUE(p->save());
    EXPECT_FALSE(p->hasUnsavedChanges());
    p.reset();
    EXPECT_EQ(open()->getInt("credits"), 2);
    EXPECT_TRUE(namesContaining(dir_.path(), ".damaged-").empty());
}

TEST_F(PreferencesTest, LockedFileIsNotTakenForDamageAndTheFirstSaveThatReachesItMerges) {
    {
        auto p = open();
        p->setInt("kept", 1);
        p->setInt("changed", 1);
        p->setInt("removed", 1);
        ASSERT_TRUE(p->save());
    }
    // An exclusive lock keeps even readers out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // In exclusive locking mode SQLite keeps its file lock after the transaction ends. The empty
    // transaction takes the lock, and only closing the connection gives it back.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    base::LogCapture log;
    auto p = open();
    EXPECT_TRUE(log.containsSubstring("cannot open"));
    EXPECT_FALSE(p->isBackedByFile());
    EXPECT_TRUE(namesContaining(dir_.path(), ".damaged-").empty());
    p->setInt("changed", 2);
    // The store could not read the file, so it does not know this key. The deletion must be
    // remembered all the same, or the merge would bring the row back.
    p->deleteKey("removed");
    EXPECT_FALSE(p->save());
    EXPECT_EQ(p->getInt("changed"), 2);

    sqlite3_close(other);
    // This save opens the file, reads its rows and puts the pending changes over them: "kept"
    // comes from the file, "changed" goes from 1 to 2 and "removed" disappears.
    EXPECT_TRUE(p->save());
    EXPECT_EQ(p->getInt("kept"), 1);  // read in from the file it finally reached
    p.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("kept"), 1);
    EXPECT_EQ(reopened->getInt("changed"), 2);
    EXPECT_FALSE(reopened->hasKey("removed"));
}

TEST_F(PreferencesTest, AFileBusyForAMomentAtOpenIsWaitedForAndRead) {
    {
        auto p = open();
        p->setString("player_credits", "1000000");
        ASSERT_TRUE(p->save());
    }
    ExclusiveLock lock(file());
    // Released by another thread a second from now, while the open below waits.
    std::thread releaser([&lock] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        lock.release();
    });
    base::LogCapture log;
    auto p = open();
    // Joined before the checks, as destroying a thread that was not joined ends the process. The
    // lock, captured by reference, also has to outlive the thread.
    releaser.join();
    EXPECT_TRUE(p->isBackedByFile());
    EXPECT_EQ(p->getString("player_credits"), "1000000");
    EXPECT_FALSE(log.containsSubstring("cannot open"));
}

TEST_F(PreferencesTest, ReachReadsAFileThatWasLockedAtOpenWithoutWritingIt) {
    {
        auto p = open();
        p->setString("player_credits", "1000000");
        p->setInt("kept", 1);
        ASSERT_TRUE(p->save());
    }
    const std::string before = readBytes(file());
    ExclusiveLock lock(file());
    base::LogCapture log;
    auto p = open();
    ASSERT_FALSE(p->isBackedByFile());
    // A locked file gives an empty store that still works, which is why callers need
    // isBackedByFile to tell it from a new player's.
    EXPECT_EQ(p->size(), 0u);
    EXPECT_FALSE(p->reach()) << "still locked";
    p->setInt("kept", 2);  // a change made while the file was out of reach wins over the file

    lock.release();
    EXPECT_TRUE(p->reach());
    EXPECT_TRUE(p->isBackedByFile());
    EXPECT_EQ(p->getString("player_credits"), "1000000");
    EXPECT_EQ(p->getInt("kept"), 2);
    // Merging does not count as saving: "kept" is 2 in memory and still 1 in the file, so the
    // change stays pending.
    EXPECT_TRUE(p->hasUnsavedChanges());
    EXPECT_EQ(readBytes(file()), before) << "reaching the file writes nothing";
    EXPECT_TRUE(p->reach()) << "a store already backed by its file stays so";
}

TEST_F(PreferencesTest, UnreachableFolderKeepsValuesInMemoryUntilASaveSucceeds) {
    const auto blocked = dir_.path() / "blocked";
    // A plain file under the folder's name makes it impossible to create the folder, whatever
    // rights the test runs with. Once it is removed, the save has to create both the folder and
    // the store.
    writeBytes(blocked, "a file where the folder should be");
    base::LogCapture log;
    Preferences p(blocked / "preferences.sqlite");
    EXPECT_TRUE(log.containsSubstring("cannot open"));
    p.setString("name", "value");
    EXPECT_EQ(p.getString("name"), "value");
    EXPECT_FALSE(p.save());
    EXPECT_EQ(readBytes(blocked), "a file where the folder should be");  // never touched

    std::filesystem::remove(blocked);
    EXPECT_TRUE(p.save());
    EXPECT_EQ(Preferences(blocked / "preferences.sqlite").getString("name"), "value");
}

// ------------------------------------------------------------------- Prefs

TEST(PrefsTest, ScopedStoreIsTheProcessWideOneAndSurvivesReopen) {
    engine::ScopedPrefs scoped;
    EXPECT_EQ(engine::DataPaths::persistentDataPath(), scoped.directory().string());
    Prefs::setInt("Tutorial", 1);
    Prefs::setString("Language", "en");
    Prefs::setFloat("locred_award", 12.5f);
    EXPECT_TRUE(Prefs::save());
    Prefs::setInt("unsaved but closed cleanly", 3);
    // Closes the store and opens it again on the same file. The key set after the last save
    // survives because closing writes pending changes.
    scoped.reopen();
    EXPECT_EQ(Prefs::getInt("Tutorial"), 1);
    EXPECT_EQ(Prefs::getString("Language"), "en");
    EXPECT_EQ(Prefs::getFloat("locred_award"), 12.5f);
    EXPECT_EQ(Prefs::getInt("unsaved but closed cleanly"), 3);
    Prefs::deleteKey("Tutorial");
    EXPECT_FALSE(Prefs::hasKey("Tutorial"));
    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("Language"));
}

TEST(PrefsTest, NestedScopeRestoresTheOuterStoreWithItsUnsavedChanges) {
    engine::ScopedPrefs outer;
    Prefs::setInt("outer", 1);
    // Declared outside the block because the inner scope is gone when the folder's removal is
    // checked.
    std::filesystem::path innerDir;
    {
        engine::ScopedPrefs inner;
        innerDir = inner.directory();
        EXPECT_FALSE(Prefs::hasKey("outer"));
        Prefs::setInt("inner", 2);
    }
    EXPECT_FALSE(std::filesystem::exists(innerDir));
    EXPECT_EQ(engine::DataPaths::persistentDataPath(), outer.directory().string());
    // Set without a save before the inner scope began, so the value must have outlived the swap of
    // stores.
    EXPECT_EQ(Prefs::getInt("outer"), 1);
    EXPECT_FALSE(Prefs::hasKey("inner"));
}

TEST(PrefsTest, FirstUseWithoutOpenUsesTheDefaultFile) {
    TempDir home;
    prefs_test::ScopedEnv xdg("XDG_DATA_HOME", home.path().string());
    // Takes the current store out and keeps it, so the next call finds none open. With the path
    // override emptied as well, the default location follows XDG_DATA_HOME into the temporary
    // folder.
    auto previous = Prefs::exchange(nullptr);
    const std::string previousDir = engine::DataPaths::persistentDataPathOverride();
    engine::DataPaths::setPersistentDataPath("");

    Prefs::setInt("AppOpenLaunch", 1);
    EXPECT_TRUE(Prefs::isOpen());
    EXPECT_TRUE(Prefs::save());
    Prefs::close();
    EXPECT_FALSE(Prefs::isOpen());
    EXPECT_EQ(Preferences(home.path() / "baccarat" / "preferences.sqlite").getInt("AppOpenLaunch"), 1);
    // Opening another file replaces the current store, so the key is absent there and comes back
    // when the default file is opened again.
    Prefs::open(home.path() / "other.sqlite");
    EXPECT_FALSE(Prefs::hasKey("AppOpenLaunch"));
    Prefs::openDefault();
    EXPECT_EQ(Prefs::getInt("AppOpenLaunch"), 1);

    // The store and the path override belong to the whole process, so both are put back for the
    // tests that follow. This happens before the temporary folder goes out of scope.
    Prefs::exchange(std::move(previous));
    engine::DataPaths::setPersistentDataPath(previousDir);
}

}  // namespace
