/*
 * Looks up texts in the shown language, with the static calls going through one cached component.
 * A load replaces the tables and then settles on a language; that step, like a real language
 * switch, ends in a broadcast so that listeners read their texts again. The current language is
 * set before the broadcast, because handlers may ask for texts while it runs.
 */
#include "engine/toolkit/Localization.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "base/TextFormat.h"

namespace engine::ui {

namespace {

WeakRef<Localization>& cached() {
    static WeakRef<Localization> instance;
    return instance;
}

}  // namespace

Localization* Localization::instance() {
    // A component already being destroyed is passed over even while the reference still reaches
    // it. A search that finds none leaves the reference empty, so the next call searches again.
    if (Localization* live = cached().get(); live && !live->isDestroying()) return live;
    if (!Engine::exists()) return nullptr;
    Localization* found = Engine::current().findObjectOfType<Localization>(true);
    cached() = WeakRef<Localization>(found);
    return found;
}

std::string Localization::text(std::string_view key) {
    const Localization* localization = instance();
    return localization ? localization->get(key) : std::string(key);
}

void Localization::awake() {
    // The first to wake takes the slot; a later one does not displace it.
    if (!cached()) cached() = WeakRef<Localization>(this);
}

bool Localization::load(std::string_view jsonText) {
    const bool usable = table_.load(jsonText);
    // Cleared before the broadcast below, or misses logged during it would be forgotten and logged
    // twice.
    loggedMisses_.clear();
    chooseLanguageAfterLoad();
    return usable;
}

bool Localization::loadResource(std::string_view path) {
    std::optional<std::string> text = Resources::loadText(path);
    if (!text) {
        base::Log::warning("Localization :: no localisation resource at " + std::string(path));
        // Leaves the present tables in place, whereas an unusable document passed to load()
        // empties them.
        return false;
    }
    return load(*text);
}

void Localization::chooseLanguageAfterLoad() {
    if (table_.hasLanguage(currentLanguage_)) {
        // Same language, new texts: labels must read them again.
        broadcast();
        return;
    }
    // Stays empty when the load left no languages, and get() then returns keys. With "en" as
    // starting language and only "pt" and "es" loaded, "pt" is taken.
    std::string next;
    if (table_.hasLanguage(startingLanguage_)) {
        next = startingLanguage_;
    } else if (!table_.languages().empty()) {
        next = table_.languages().front();
    }
    currentLanguage_ = next;
    broadcast();
}

bool Localization::setCurrentLanguage(const std::string& language) {
    if (language == currentLanguage_) return true;
    if (!table_.hasLanguage(language)) {
        base::Log::warning("Localization :: no texts for language " + language + "; keeping " + currentLanguage_);
        return false;
    }
    currentLanguage_ = language;
    broadcast();
    return true;
}

std::string Localization::format(std::string_view key, const std::vector<std::string>& values) {
    return base::formatPlaceholders(text(key), values);
}

const base::LocaleFormat& Localization::numbers() {
    const Localization* localization = instance();
    return base::LocaleFormat::of(localization ? localization->currentLanguage() : FALLBACK_LANGUAGE);
}

std::string Localization::get(std::string_view key) const {
    if (const std::string* found = table_.find(currentLanguage_, key)) return *found;
    const std::string* english =
        currentLanguage_ == FALLBACK_LANGUAGE ? nullptr : table_.find(FALLBACK_LANGUAGE, key);
    // With "pt" current and "deal" present only in English, the first call stores "pt/deal" and
    // warns; later calls return the English text silently until the next load.
    const std::string miss = currentLanguage_ + "/" + std::string(key);
    if (loggedMisses_.insert(miss).second) {
        if (english)
            base::Log::warning("Localization :: no " + currentLanguage_ + " text for \"" + std::string(key) +
                               "\"; showing the English one");
        else
            base::Log::warning("Localization :: no text for \"" + std::string(key) + "\"; showing the key");
    }
    return english ? *english : std::string(key);
}

bool Localization::has(std::string_view key) const { return table_.find(currentLanguage_, key) != nullptr; }

void Localization::broadcast() {
    for (GameObject* root : engine().rootObjects()) {
        if (root->isMarkedForDestroy()) continue;
        root->broadcastMessage(LOCALIZE_MESSAGE);
    }
    engine().requestRedraw();
}

}  // namespace engine::ui
