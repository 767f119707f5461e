// Every component class of the application registers under its own name, and no two classes
// claim one name, so that scripts and scene data can name any of them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "scenes/SceneRegistry.h"

TEST(ComponentNames, EveryRegisteredClassIsMadeUnderItsOwnName) {
    EXPECT_TRUE(sl::ComponentTypeNameClashes().empty()) << "first clash: " << sl::ComponentTypeNameClashes().front();
    sl::TestWorld w;
    starlume::RegisterScenes(w.scenes()); // links in every scene's components
    sl::GameObject* holder = sl::GameObject::CreateIn(*w.scene, "Holder");
    holder->SetActive(false); // made, not woken: no component runs without its scene's wiring
    std::size_t made = 0;
    for (std::string_view name : sl::ComponentTypeNames()) {
        sl::Component* c = holder->AddComponentByName(name);
        if (!c) continue; // an abstract base, or one that needs arguments
        ++made;
        EXPECT_EQ(c->TypeName(), name);
        EXPECT_TRUE(c->IsA(name));
    }
    EXPECT_GT(made, 100u) << "the application's components are registered";
}
