/*
 * Checks how checkboxes toggle by tap and by code, alone and in groups. Each box made by `add`
 * appends its changes to one shared list, so the tests can check the order of notifications across
 * boxes as well as the final values.
 */
#include "engine/toolkit/Checkbox.h"

#include "ToolkitFixture.h"

namespace {

using engine::GameObject;
using engine::ui::Checkbox;

class CheckboxTest : public toolkit_test::ToolkitFixture {
protected:
    Checkbox& add(const std::string& name, float x, int group) {
        GameObject* object = addButton(name, x, 0, 50, 50, 1);
        Checkbox& box = object->addComponent<Checkbox>();
        box.setGroup(group);
        // Logs the name with "+" for checked and "-" for unchecked, such as "pt+".
        box.onChange.push_back([this, name](bool value) { changes.push_back(name + (value ? "+" : "-")); });
        return box;
    }
    std::vector<std::string> changes;
};

TEST_F(CheckboxTest, RadioGroupKeepsOneCheckedAndLeavesOtherGroupsAlone) {
    Checkbox& en = add("en", 0, 1);
    Checkbox& pt = add("pt", 100, 1);
    Checkbox& de = add("de", 200, 1);
    Checkbox& sound = add("sound", 300, 2);
    Checkbox& music = add("music", 400, 0);
    sound.setValue(true);
    music.setValue(true);
    en.setValue(true);
    // Drops the entries made by the setup, leaving just what the tap causes.
    changes.clear();

    tap(100, 0);  // pt
    EXPECT_TRUE(pt.value());
    EXPECT_FALSE(en.value());
    // The box that loses the check reports before the one that gains it.
    EXPECT_EQ(changes, (std::vector<std::string>{"en-", "pt+"}));
    EXPECT_EQ(Checkbox::checkedInGroup(1), &pt);

    changes.clear();
    tap(100, 0);  // the checked one stays checked
    EXPECT_TRUE(pt.value());
    EXPECT_TRUE(changes.empty());

    de.gameObject().setActive(false);
    de.setValue(true);
    EXPECT_FALSE(pt.value()) << "an inactive member still takes the group's check";
    EXPECT_TRUE(sound.value());
    EXPECT_TRUE(music.value());

    // Group 0 means no group, so a tap can uncheck this box, unlike `pt` above.
    tap(400, 0);  // no group: a plain toggle
    EXPECT_FALSE(music.value());
}

TEST_F(CheckboxTest, OptionCanBeNoneLetsATapUncheckAndTheMarkFollowsTheValue) {
    Checkbox& box = add("tab", 0, 3);
    box.setOptionCanBeNone(true);
    auto& mark = rootObject->createChild("mark")->addComponent<engine::ui::Sprite>();
    box.setCheckMark(&mark);
    // Attaching the mark applies the current value at once: the box is unchecked, so the mark is
    // hidden before any tap.
    EXPECT_FLOAT_EQ(mark.alpha(), 0);
    tap(0, 0);
    EXPECT_TRUE(box.value());
    EXPECT_FLOAT_EQ(mark.alpha(), 1);
    tap(0, 0);
    EXPECT_FALSE(box.value());
    EXPECT_FLOAT_EQ(mark.alpha(), 0);
    EXPECT_EQ(Checkbox::checkedInGroup(3), nullptr);
}

}  // namespace
