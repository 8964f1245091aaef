// What the game may ask about the device: its language, model, culture, network
// reachability and whether it keeps the game's storage. All settable, for tests
// and the headless mode.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class Reachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// Whether the game's saved record stays when the device runs short of space. A
// file on a computer's disk stays; a browser may clear a site's storage unless
// it agreed to keep it, which it is asked once there is progress worth keeping.
enum class StorageKeeping { FileOnDisk, NotAsked, Kept, NotKept };

class Device {
public:
    const std::string& language() const { return language_; }  // a language name, "English"
    void setLanguage(std::string language) { language_ = std::move(language); }
    const std::string& model() const { return model_; }
    void setModel(std::string model) { model_ = std::move(model); }
    // The culture's name ("en-US") and its parent's ("en").
    const std::string& cultureName() const { return culture_; }
    const std::string& parentCultureName() const { return parentCulture_; }
    void setCulture(std::string name, std::string parentName) {
        culture_ = std::move(name);
        parentCulture_ = std::move(parentName);
    }
    Reachability reachability() const { return reachability_; }
    void setReachability(Reachability reachability) { reachability_ = reachability; }
    StorageKeeping storageKeeping() const { return storageKeeping_; }
    void setStorageKeeping(StorageKeeping keeping) { storageKeeping_ = keeping; }
    // The culture of a locale name as the system writes it: "pt_BR.UTF-8" and
    // "pt-br" are "pt-BR", "pt" is "pt", "zh-hans-cn" is "zh-Hans-CN"; "C", "POSIX" and anything without a
    // two- or three-letter language give "" (no preference).
    static std::string cultureFromLocale(std::string_view locale);
    // Sets the culture from a locale name (above); false, and nothing changes,
    // when it names none.
    bool setCultureFromLocale(std::string_view locale);
    // The process's message locale: the first of LANGUAGE (its first entry),
    // LC_ALL, LC_MESSAGES and LANG that names a culture.
    static std::string environmentLocale();

    // Whether the player plays by touching the screen (a phone or a tablet)
    // rather than with a mouse. The platform says so at start; tests choose.
    bool touchScreen() const { return touchScreen_; }
    void setTouchScreen(bool touch) { touchScreen_ = touch; }

    bool isEditor() const { return editor_; }
    void setEditor(bool editor) { editor_ = editor; }

private:
    std::string language_ = "English";
    std::string model_ = "Desktop";
    std::string culture_ = "en-US";
    std::string parentCulture_ = "en";
    Reachability reachability_ = Reachability::ReachableViaLocalAreaNetwork;
    StorageKeeping storageKeeping_ = StorageKeeping::FileOnDisk;
    bool editor_ = false;
    bool touchScreen_ = false;
};

}  // namespace engine
