// The cutaway's parts on small hand-built models, without a card scene: the opening and closing
// pace with and without pictures, arrays of different lengths and a rest depth of 0, and the
// legend's layer choice, "none" and revert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/cutaway/BloopArrayScript.h"
#include "ar/cutaway/CutawayScript.h"
#include "ar/cutaway/InteriorButtonsGroup.h"
#include "ar/cutaway/InteriorLineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestWorld.h"

using namespace sl;
using namespace starlume;

namespace {

struct Model {
    int layers = 4;
    int outerPlanes = 4, innerPlanes = 4;
    std::vector<bool> pictures; // per slot: a picture or an empty slot; none at all when empty
    float depth = 0.25f;
};

// A model without a session manager (as in the explorer), its fields set before its start-up.
CutawayScript* Build(TestWorld& w, const Model& m) {
    GameObject* card = GameObject::CreateIn(*w.scene, "Card");
    auto* cut = card->AddComponent<CutawayScript>();
    cut->layers = m.layers;
    cut->d = m.depth;
    for (int i = 0; i < m.layers; ++i) {
        GameObject* layer = GameObject::CreateIn(*w.scene, "Layer " + std::to_string(i), card->transform());
        layer->AddComponent<MeshRenderer>();
        cut->layerObjects.emplace_back(layer->AddComponent<CrossSection>());
    }
    for (int i = 0; i < m.outerPlanes; ++i)
        cut->outerPlane.emplace_back(GameObject::CreateIn(*w.scene, "Outer", card->transform())->transform());
    for (int i = 0; i < m.innerPlanes; ++i)
        cut->innerPlane.emplace_back(GameObject::CreateIn(*w.scene, "Inner", card->transform())->transform());
    for (bool picture : m.pictures)
        cut->interiorTextures.emplace_back(picture ? GameObject::CreateIn(*w.scene, "Picture", card->transform())
                                                   : nullptr);
    cut->mainModels = GameObject::CreateIn(*w.scene, "Main", card->transform());
    cut->cutAwayModels = GameObject::CreateIn(*w.scene, "Cut", card->transform());
    w.Step();
    return cut;
}

// Seconds until the running sequence ends, in frames of the test world.
double SecondsToSettle(TestWorld& w, CutawayScript& cut) {
    int frames = 0;
    while (cut.isAnimating && frames < 600) {
        w.Step();
        ++frames;
    }
    return frames * static_cast<double>(w.frame);
}

struct Pace {
    const char* name;
    Model model;
    int lastLayer;
    double openSeconds;
};

TEST(CutawayPace, OpensLayerByLayerAndClosesTheSameWay) {
    const Pace cases[] = {
        {"four layers, no pictures: three steps of 0.4 s", {4, 4, 4, {}, 0.25f}, 3, 1.2},
        {"an empty picture slot opens at once", {4, 4, 4, {true, false, true, true}, 0.25f}, 3, 0.8},
        {"fewer planes and pictures than layers, rest depth 0", {4, 2, 3, {true, false, true}, 0}, 3, 0.8},
        {"one layer", {1, 1, 1, {}, 0.25f}, 1, 0.4},
    };
    for (const Pace& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        CutawayScript* cut = Build(w, c.model);
        cut->isTapped = true;
        cut->OnActiveInterior();
        ASSERT_TRUE(cut->isOpen);
        EXPECT_NEAR(SecondsToSettle(w, *cut), c.openSeconds, 0.05);
        EXPECT_EQ(cut->planeIndex, c.lastLayer);
        EXPECT_FALSE(cut->mainModels->activeSelf());
        cut->isTapped = true; // a new double tap
        cut->OnActiveInterior();
        EXPECT_FALSE(cut->isOpen);
        EXPECT_NEAR(SecondsToSettle(w, *cut), 0.4 * c.lastLayer, 0.05);
        EXPECT_EQ(cut->planeIndex, 0);
        EXPECT_TRUE(cut->mainModels->activeSelf());
        EXPECT_FALSE(cut->cutAwayModels->activeSelf());
    }
}

TEST(CutawayPace, ADeactivatedModelSnapsClosedAndOpensAgain) {
    TestWorld w;
    CutawayScript* cut = Build(w, {});
    cut->isTapped = true;
    cut->OnActiveInterior();
    w.StepSeconds(0.5);
    cut->gameObject()->SetActive(false); // its routines die here
    EXPECT_FALSE(cut->isAnimating);
    EXPECT_FALSE(cut->isOpen);
    EXPECT_EQ(cut->planeIndex, 0);
    EXPECT_TRUE(cut->mainModels->activeSelf());
    for (auto& plane : cut->outerPlane) EXPECT_FLOAT_EQ(plane->localPosition().z, -cut->d);
    cut->gameObject()->SetActive(true);
    cut->isTapped = true;
    cut->OnActiveInterior();
    EXPECT_NEAR(SecondsToSettle(w, *cut), 1.2, 0.05);
    EXPECT_EQ(cut->planeIndex, 3);
}

struct Legend : ::testing::Test {
    TestWorld w;
    BloopArrayScript* legend = nullptr;
    std::vector<Material*> layers;
    const Color colours[2] = {{1, 0, 0, 1}, {0, 0, 1, 1}};

    void SetUp() override {
        GameObject* info = GameObject::CreateIn(*w.scene, "Interior Info");
        info->SetActive(false);
        legend = info->AddComponent<BloopArrayScript>();
        for (int i = 0; i < 2; ++i) {
            GameObject* layer = GameObject::CreateIn(*w.scene, "Layer");
            auto* r = layer->AddComponent<MeshRenderer>();
            auto m = Material::Create("layer");
            m->SetColor("_Color", colours[i]);
            m->SetColor("_CrossColor", colours[i]);
            layers.push_back(m.get());
            r->SetSharedMaterial(m);
            legend->layermats.emplace_back(layer);
            legend->textBoxes.emplace_back(GameObject::CreateIn(*w.scene, "Box", info->transform()));
            legend->pointers.emplace_back(GameObject::CreateIn(*w.scene, "Pointer"));
        }
        legend->cas = GameObject::CreateIn(*w.scene, "Card")->AddComponent<CutawayScript>();
        info->SetActive(true); // wakes: records the colours, hides itself
        EXPECT_FALSE(info->activeSelf());
        info->SetActive(true);
    }
};

TEST_F(Legend, ChoosingALayerDarkensTheOthersAndNoneHidesLabelsOnly) {
    legend->OnclickButton(1);
    w.StepSeconds(0.3);
    EXPECT_EQ(layers[0]->GetColor("_Color"), legend->darkGray);
    EXPECT_EQ(layers[0]->GetColor("_CrossColor"), legend->darkGray);
    EXPECT_EQ(layers[1]->GetColor("_Color"), colours[1]);
    EXPECT_FLOAT_EQ(legend->textBoxes[1]->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(legend->textBoxes[0]->transform()->localScale().x, 0);
    EXPECT_TRUE(legend->pointers[1]->activeSelf());
    EXPECT_FALSE(legend->pointers[0]->activeSelf());

    legend->OnclickButton(2); // "none": the index after the last label
    EXPECT_FLOAT_EQ(legend->textBoxes[1]->transform()->localScale().x, 0);
    EXPECT_FALSE(legend->pointers[1]->activeSelf());
    EXPECT_EQ(layers[0]->GetColor("_Color"), legend->darkGray) << "the colours stay as they were";

    legend->OnclickButton(7); // no such layer
    legend->RevertColors();
    EXPECT_EQ(layers[0]->GetColor("_Color"), colours[0]);
    EXPECT_EQ(layers[1]->GetColor("_CrossColor"), colours[1]);
}

TEST(InteriorLegendButtons, TheChosenButtonAndItsTextTurnCyanAndThePointerFollowsIt) {
    TestWorld w;
    auto* group = GameObject::CreateIn(*w.scene, "Group")->AddComponent<InteriorButtonsGroup>();
    std::vector<Text*> texts;
    for (int i = 0; i < 3; ++i) {
        GameObject* button = GameObject::CreateIn(*w.scene, "Button", nullptr, true);
        group->buttons.emplace_back(button->AddComponent<Image>());
        texts.push_back(GameObject::CreateIn(*w.scene, "Text", button->transform(), true)->AddComponent<Text>());
    }
    group->ChangeButtonColor(2);
    EXPECT_EQ(group->buttons[2]->color, Color(0, 1, 1, 1));
    EXPECT_EQ(texts[2]->color, Color(0, 1, 1, 1));
    EXPECT_EQ(texts[0]->color, Color(0.5f, 0.5f, 0.5f, 1));
    group->ChangeButtonColorDefault();
    EXPECT_EQ(texts[0]->color, Color(0, 1, 1, 1));
    EXPECT_EQ(texts[2]->color, Color(0.5f, 0.5f, 0.5f, 1));

    GameObject* lineObject = GameObject::CreateIn(*w.scene, "Pointer line");
    lineObject->AddComponent<LineRenderer>();
    auto* line = lineObject->AddComponent<InteriorLineRenderer>();
    GameObject* a = GameObject::CreateIn(*w.scene, "A");
    GameObject* b = GameObject::CreateIn(*w.scene, "B");
    line->pointA.emplace_back(a->transform());
    line->pointB.emplace_back(b->transform());
    w.Step();
    a->transform()->SetPosition({1, 2, 3});
    w.Step();
    ASSERT_EQ(line->lr->positionCount(), 2);
    EXPECT_EQ(line->lr->positions[0], Vector3(1, 2, 3)) << "the line follows a moving card";
    line->ChangePos(1); // "none": no pointer
    EXPECT_EQ(line->lr->positionCount(), 0);
}

} // namespace
