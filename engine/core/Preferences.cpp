/*
 * Keeps typed key/value settings in memory and writes them to a backing file when saved. Reads are
 * answered from values_ alone, while each change also marks its key in dirty_ or, for a full wipe,
 * sets clearAll_. A save first makes sure the file is open, merging in its rows if it came late,
 * then writes, and drops the marks only on success. The static functions of Prefs forward to one
 * process-wide store, opened on first use, and ScopedPrefs swaps that store for one in a temporary
 * directory during its own lifetime.
 */
#include "engine/core/Preferences.h"

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <system_error>

#include "base/Log.h"
#include "engine/core/DataPaths.h"

// What a store does in memory, its saves and the process-wide store; where the
// rows live (a SQLite file natively, the browser's database on the web) is in
// the storage's own file.

namespace engine {

namespace {
namespace fs = std::filesystem;
}  // namespace

// ---------------------------------------------------------------- Preferences

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    // A failed open leaves values_ empty and the store usable in memory; reach() tries the file
    // again later.
    ValueMap loaded;
    if (openFile(loaded, OPEN_BUSY_TIMEOUT_MS)) values_ = std::move(loaded);
}

Preferences::~Preferences() {
    if (hasUnsavedChanges()) save();
    closeFile();
}

std::optional<Preferences::Value> Preferences::value(std::string_view key) const {
    const Value* found = find(key);
    if (!found) return std::nullopt;
    return *found;
}

// No conversion between types: a key holding the int 5 gives getString its default, just as a
// missing key does. getInt and getFloat follow the same rule.
std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    const Value* value = find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    const Value* value = find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

// The new value may have another type than the stored one, since the variant is replaced whole.
// The key is marked even when the value is unchanged.
template <typename T>
void Preferences::set(std::string_view key, T value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), Value(std::move(value)));
    else
        it->second = std::move(value);
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void Preferences::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
void Preferences::setInt(std::string_view key, int value) { set(key, value); }
void Preferences::setFloat(std::string_view key, float value) { set(key, value); }

bool Preferences::hasKey(std::string_view key) const { return find(key) != nullptr; }

void Preferences::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Marked even when absent in memory: while the file is out of reach it may
    // still hold the key, and the save that reaches it must remove it.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// Earlier marks are dropped because the wipe covers them; keys set afterwards are marked anew.
// Until a save succeeds, clearAll_ also keeps reach() from bringing the file's old rows back.
void Preferences::deleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool Preferences::mayHaveLost(std::string_view key) const {
    return lostAtOpen_ && !hasKey(key) && lostAtOpen_->mayHaveLost(std::string(key));
}

// Returns false only when something was dropped. With required {a, b} and dependents {c, d}, if b
// may be lost and only c is present, c is deleted and saved, and the result is false.
bool Preferences::keepOnlyWith(std::initializer_list<std::string_view> dependents,
                               std::initializer_list<std::string_view> required) {
    std::string lost;
    for (std::string_view key : required)
        if (mayHaveLost(key)) lost += (lost.empty() ? "" : ", ") + std::string(key);
    if (lost.empty()) return true;
    std::string dropped;
    for (std::string_view key : dependents) {
        if (!hasKey(key)) continue;
        deleteKey(key);
        dropped += (dropped.empty() ? "" : ", ") + std::string(key);
    }
    if (dropped.empty()) return true;
    base::Log::error("Preferences :: " + lost + " may have been lost with the damaged file, and " + dropped +
                     " must agree with it; " + dropped + " is dropped too");
    save();
    return false;
}

// Merges rather than replaces. If memory has x=5 changed and y deleted while the file holds x=3,
// y=1, z=2, the result is x=5 and z=2: y is absent from values_ but marked in dirty_, so it stays
// deleted.
bool Preferences::reach() {
    if (isBackedByFile()) return true;
    ValueMap loaded;
    if (!openFile(loaded, BUSY_TIMEOUT_MS)) return false;
    // The file came within reach after changes were made in memory: what it
    // holds counts wherever those changes did not replace or remove it.
    if (!clearAll_)
        for (auto& [key, value] : loaded)
            if (dirty_.find(key) == dirty_.end()) values_.try_emplace(key, std::move(value));
    return true;
}

bool Preferences::save() {
    if (!hasUnsavedChanges()) return true;
    if (!reach()) {
        base::Log::error("Preferences :: save failed: " + file_.string() + " is not open; " +
                         std::to_string(dirty_.size()) + " changes kept for the next save");
        saveFailed_ = true;
        return false;
    }
    if (!writeChanges()) {
        saveFailed_ = true;
        return false;
    }
    // Cleared only after a successful write, so a failed save leaves every change pending for the
    // next one.
    dirty_.clear();
    clearAll_ = false;
    saveFailed_ = false;
    return true;
}

Preferences::Problem Preferences::readProblem() const {
    return isBackedByFile() ? Problem::None : platformProblem(false);
}

// After a failed save, the write problem is reported until a later save succeeds, even if the file
// is open for reading.
Preferences::Problem Preferences::problem() const { return saveFailed_ ? platformProblem(true) : readProblem(); }

// ---------------------------------------------------------------------- Prefs

namespace {

std::unique_ptr<Preferences>& current() {
    static std::unique_ptr<Preferences> store;
    return store;
}

void closeAtExit() { Prefs::close(); }

// A store still open at exit is saved then. The log and the holder are built
// before the handler is registered, so they are destroyed only after it ran.
void saveAtExit() {
    // The static's initializer runs once per process, so repeated opens register a single exit
    // handler.
    static const bool registered = [] {
        current();
        base::Log::setSink(base::Log::setSink(nullptr));
        std::atexit(closeAtExit);
        return true;
    }();
    (void)registered;
}

}  // namespace

// After close(), the next access opens the default file, whichever file was open before.
Preferences& Prefs::store() {
    if (!current()) openDefault();
    return *current();
}

void Prefs::open(const fs::path& file) {
    saveAtExit();
    // The old store is saved and closed before the new one reads, in case both
    // are the same file.
    current().reset();
    current() = std::make_unique<Preferences>(file);
}

void Prefs::openDefault() { open(fs::path(DataPaths::persistentDataPath()) / Preferences::FILE_NAME); }

void Prefs::close() { current().reset(); }

bool Prefs::isOpen() { return current() != nullptr; }

// The replaced store comes back still open and unsaved, owned by the caller; destroying it saves
// and closes it.
std::unique_ptr<Preferences> Prefs::exchange(std::unique_ptr<Preferences> next) {
    saveAtExit();
    std::swap(current(), next);
    return next;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}
int Prefs::getInt(std::string_view key, int defaultValue) { return store().getInt(key, defaultValue); }
float Prefs::getFloat(std::string_view key, float defaultValue) { return store().getFloat(key, defaultValue); }
void Prefs::setString(std::string_view key, std::string_view value) { store().setString(key, value); }
void Prefs::setInt(std::string_view key, int value) { store().setInt(key, value); }
void Prefs::setFloat(std::string_view key, float value) { store().setFloat(key, value); }
bool Prefs::hasKey(std::string_view key) { return store().hasKey(key); }
std::optional<Preferences::Value> Prefs::value(std::string_view key) { return store().value(key); }
void Prefs::deleteKey(std::string_view key) { store().deleteKey(key); }
void Prefs::deleteAll() { store().deleteAll(); }
bool Prefs::save() { return store().save(); }
bool Prefs::reach() { return store().reach(); }
bool Prefs::mayHaveLost(std::string_view key) { return store().mayHaveLost(key); }
bool Prefs::keepOnlyWith(std::initializer_list<std::string_view> dependents,
                         std::initializer_list<std::string_view> required) {
    return store().keepOnlyWith(dependents, required);
}

// ---------------------------------------------------------------- ScopedPrefs

ScopedPrefs::ScopedPrefs() {
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    if (error) temp = "/tmp";
    std::string pattern = (temp / "baccarat-prefs-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern, which then holds the created directory's name.
    if (mkdtemp(pattern.data())) {
        directory_ = pattern;
    } else {
        static std::atomic<int> counter{0};
        directory_ = temp / ("baccarat-prefs-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(directory_, error);
    }
    previousDataPath_ = DataPaths::persistentDataPathOverride();
    // Redirected too, so that a default store opened meanwhile also lands in the temporary
    // directory.
    DataPaths::setPersistentDataPath(directory_.string());
    previous_ = Prefs::exchange(std::make_unique<Preferences>(file()));
}

ScopedPrefs::~ScopedPrefs() {
    // The temporary store must go before its directory, because its destructor may still save
    // there.
    Prefs::exchange(std::move(previous_)).reset();
    DataPaths::setPersistentDataPath(previousDataPath_);
    std::error_code error;
    fs::remove_all(directory_, error);
}

fs::path ScopedPrefs::file() const { return directory_ / Preferences::FILE_NAME; }

void ScopedPrefs::reopen() {
    // Closed first, so pending changes are in the file before the new store reads it.
    Prefs::exchange(nullptr).reset();
    Prefs::exchange(std::make_unique<Preferences>(file()));
}

}  // namespace engine
