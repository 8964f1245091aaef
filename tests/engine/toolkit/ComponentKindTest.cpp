#include <gtest/gtest.h>

#include <vector>

#include "engine/toolkit/Label.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/Texture.h"
#include "ToolkitFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
namespace ui = engine::ui;

// A sprite of a kind the engine knows nothing of: it shares the sprite's bit,
// so a lookup of this class must still ask the type itself.
class BadgeSprite : public ui::Sprite {};
class Plain : public Component {};

class ComponentKindTest : public toolkit_test::ToolkitFixture {};

// The lookups by kind bit find exactly the components dynamic_cast finds, for
// each class with a bit and for a class derived from one without a bit of its own.
TEST_F(ComponentKindTest, LookupsFindWhatTheTypesAre) {
    GameObject* object = rootObject->createChild("mixed");
    object->addComponent<Plain>();
    object->addComponent<ui::Panel>();
    object->addComponent<ui::Label>();
    object->addComponent<ui::Sprite>();
    object->addComponent<BadgeSprite>();
    object->addComponent<ui::Texture>();
    object->addComponent<ui::Panel>();

    const auto byCast = [object]<class T>(T*) {
        std::vector<T*> found;
        for (const auto& c : object->components())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    };
    EXPECT_EQ(object->getComponents<ui::Widget>(), byCast(static_cast<ui::Widget*>(nullptr)));
    EXPECT_EQ(object->getComponents<ui::Panel>(), byCast(static_cast<ui::Panel*>(nullptr)));
    EXPECT_EQ(object->getComponents<ui::Sprite>(), byCast(static_cast<ui::Sprite*>(nullptr)));
    EXPECT_EQ(object->getComponents<ui::Label>(), byCast(static_cast<ui::Label*>(nullptr)));
    EXPECT_EQ(object->getComponents<ui::Texture>(), byCast(static_cast<ui::Texture*>(nullptr)));
    EXPECT_EQ(object->getComponents<BadgeSprite>(), byCast(static_cast<BadgeSprite*>(nullptr)));
    EXPECT_EQ(object->getComponents<const ui::Widget>().size(), 4u);
    EXPECT_EQ(object->getComponent<ui::Widget>(), object->getComponent<ui::Label>()) << "the first widget";
    EXPECT_EQ(rootObject->getComponentsInChildren<ui::Sprite>().size(), 2u);
}

}  // namespace
