// An on/off control. Checkboxes sharing a non-zero radio group are exclusive:
// checking one unchecks the others of its group (tab buttons, the language picker).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {

class Widget;

class Checkbox : public Component {
public:
    using ChangeHandler = std::function<void(bool value)>;

    bool value() const { return value_; }
    // Sets the value; the handlers hear only real changes. Checking a radio
    // checkbox unchecks the rest of its group first.
    void setValue(bool value);

    // 0 for none.
    int group() const { return group_; }
    void setGroup(int group) { group_ = group; }
    // Whether a tap may uncheck the checked member of a group (leaving none).
    bool optionCanBeNone() const { return optionCanBeNone_; }
    void setOptionCanBeNone(bool canBeNone) { optionCanBeNone_ = canBeNone; }

    // The check mark: shown (alpha 1) while checked, hidden (alpha 0) otherwise.
    Widget* checkMark() const { return checkMark_.get(); }
    void setCheckMark(Widget* widget);

    std::vector<ChangeHandler> onChange;

    // The checked member of a group, if any (inactive ones included).
    static Checkbox* checkedInGroup(int group);

    const MessageTable& messages() const override;
    // A tap toggles, except that a checked radio checkbox stays checked.
    void OnClick();

private:
    void applyMark();

    bool value_ = false;
    int group_ = 0;
    bool optionCanBeNone_ = false;
    WeakRef<Widget> checkMark_;
};

}  // namespace engine::ui
