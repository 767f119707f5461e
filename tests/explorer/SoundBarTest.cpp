// The narration's seek bar: seeking by click and drag, the end of the clip, and clips it cannot
// seek in (none, of no length, shorter than the end margin).
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "explorer/navigators/SoundBar.h"

using namespace starlume;

namespace {

struct SeekBar : ::testing::Test {
    sl::TestWorld w;
    sl::AudioSource* source = nullptr;
    SoundBar* bar = nullptr;
    sl::Image* seek = nullptr;

    void SetUp() override {
        source = sl::GameObject::Create("VO")->AddComponent<sl::AudioSource>();
        sl::GameObject* canvas = sl::GameObject::CreateUI("Canvas");
        canvas->AddComponent<sl::Canvas>();
        sl::GameObject* go = sl::GameObject::CreateUI("Seek Bar", canvas->transform());
        go->rectTransform()->SetSizeDelta({300, 10});
        seek = go->AddComponent<sl::Image>();
        bar = go->AddComponent<SoundBar>();
        bar->audioSource = sl::Ref<sl::AudioSource>(source);
        bar->image_seekBar = sl::Ref<sl::Image>(seek);
        w.Step();
    }
    void Clip(double length) {
        auto clip = std::make_shared<sl::AudioClip>();
        clip->name = "narration";
        clip->length = length;
        source->clip = clip;
        source->Play();
    }
};

TEST_F(SeekBar, ClickAndDragSeekWithinTheClip) {
    Clip(10);
    bar->HandlePointerClick(150);
    EXPECT_NEAR(source->time(), 5, 1e-9);
    bar->HandleBeginDrag();
    EXPECT_FALSE(source->isPlaying());
    bar->HandleDrag(60);
    EXPECT_NEAR(source->time(), 2, 1e-9);
    bar->HandleDrag(400); // past the right end: half a second of the clip left
    EXPECT_NEAR(source->time(), 9.5, 1e-9);
    bar->HandleDrag(-20); // past the left end
    EXPECT_EQ(source->time(), 0);
    bar->HandleDrag(120);
    bar->HandleEndDrag();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 4, 1e-9);
    w.Step();
    EXPECT_NEAR(seek->fillAmount, source->time() / 10, 1e-3);
}

TEST_F(SeekBar, TheEndOfTheClipRewindsAndStops) {
    Clip(0.5);
    w.StepSeconds(0.6);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(SeekBar, ClipsThatCannotBeSoughtInAreLeftAlone) {
    Clip(0.3);
    bar->HandleDrag(400); // a clip shorter than the end margin starts over, never before 0
    EXPECT_EQ(source->time(), 0);
    Clip(0);
    source->SetTime(0);
    bar->HandlePointerClick(100);
    bar->HandleDrag(100);
    w.Step();
    EXPECT_EQ(source->time(), 0);
    EXPECT_TRUE(std::isfinite(seek->fillAmount));
    source->clip = nullptr;
    bar->HandlePointerClick(100);
    bar->HandleEndDrag();
    EXPECT_FALSE(source->isPlaying());
    // A bar of no width seeks nowhere.
    Clip(10);
    seek->gameObject()->rectTransform()->SetSizeDelta({0, 10});
    bar->HandlePointerClick(0);
    EXPECT_EQ(source->time(), 0);
}

} // namespace
