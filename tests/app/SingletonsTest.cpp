/*
 * Checks three ways of looking up a component without holding a reference: one only finds what the
 * scene has, one creates the object when it is missing, and one builds it from a registered
 * template. All share one engine, so each uses its own component type.
 */
#include <gtest/gtest.h>

#include "app/Singletons.h"
#include "base/Log.h"
#include "engine/core/Engine.h"

namespace {

class Manager : public engine::Component {};
class Generated : public engine::Component {};
class FromTemplate : public engine::Component {};
class NoTemplate : public engine::Component {};

}  // namespace

TEST(SingletonsTest, EachLookupFindsCachesAndLooksAgainAfterDestruction) {
    engine::Engine engine;
    base::LogCapture log;

    EXPECT_EQ(SceneSingleton<Manager>::Instance(), nullptr);
    Manager& manager = engine.createObject("Manager")->addComponent<Manager>();
    EXPECT_EQ(SceneSingleton<Manager>::Instance(), &manager);
    engine::GameObject::destroy(&manager.gameObject());
    // The destroyed manager must be gone before the next lookup, which may not return the cached
    // pointer.
    engine.frame();
    EXPECT_EQ(SceneSingleton<Manager>::Instance(), nullptr);

    Generated* generated = SelfGeneratingSingleton<Generated>::Instance();
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(generated->gameObject().name(), "Generated_(self-generated)");
    EXPECT_EQ(SelfGeneratingSingleton<Generated>::Instance(), generated);

    engine.templates().registerTemplate(TemplateSingleton<FromTemplate>::templatePath(), [&](engine::GameObject*) {
        engine::GameObject* object = engine.createObject("template root");
        // The component sits on a child, so the lookup has to search below the template's root.
        object->createChild("inner")->addComponent<FromTemplate>();
        return object;
    });
    FromTemplate* made = TemplateSingleton<FromTemplate>::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(engine.findByName("FromTemplate_(self-instantiated)"), nullptr);

    // With no template registered, the result is null and the path is logged.
    EXPECT_EQ(TemplateSingleton<NoTemplate>::Instance(), nullptr);
    EXPECT_TRUE(log.contains("Could not find Templates/NoTemplate in resources."));
}
