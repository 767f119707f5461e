// The card narration bar and its play buttons: states, countdown, clip switching and scrubbing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ar/narration/AudioPlayerButton.h"
#include "ar/narration/OverlayTrackerAudioPlayer.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "engine/testing/TestWorld.h"

using namespace sl;
using namespace starlume;

namespace {

AudioClipPtr Clip(const char* name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = seconds;
    return c;
}

struct Bar : ::testing::Test {
    TestWorld w{0.02f};
    TrackerAudioPlayer* bar = nullptr;
    AudioSource* channel = nullptr;
    Slider* scrubber = nullptr;

    void SetUp() override {
        channel = GameObject::Create("VO")->AddComponent<AudioSource>();
        GameObject* go = GameObject::CreateUI("Bar");
        go->transform()->SetLocalPosition({0, 0, 0});
        bar = go->AddComponent<TrackerAudioPlayer>();
        bar->audioSource = channel;
        bar->audioTitleText = GameObject::CreateUI("Title", go->transform())->AddComponent<Text>();
        bar->audioLenghtText = GameObject::CreateUI("Length", go->transform())->AddComponent<Text>();
        scrubber = GameObject::CreateUI("Scrubber", go->transform())->AddComponent<Slider>();
        bar->scrubberSlider = scrubber;
        bar->playButton = GameObject::CreateUI("Play", go->transform());
        bar->pauseButton = GameObject::CreateUI("Pause", go->transform());
        w.StepSeconds(1.1); // past the bar's start-up re-hide
    }
    AudioPlayerButton* Button(const char* title, AudioClipPtr clip) {
        GameObject* go = GameObject::CreateUI(title);
        auto* b = go->AddComponent<AudioPlayerButton>();
        b->title = title;
        b->audioClip = std::move(clip);
        b->playButton = GameObject::CreateUI("Play", go->transform());
        b->pauseButton = GameObject::CreateUI("Pause", go->transform());
        return b;
    }
    float BarY() const { return bar->transform()->localPosition().y; }
    bool PauseShown() const { return bar->pauseButton->activeSelf(); }
};

TEST_F(Bar, StartsHiddenAndPlayingSlidesItUpWithThePauseIcon) {
    EXPECT_FLOAT_EQ(BarY(), TrackerAudioPlayer::kHiddenY);
    EXPECT_EQ(TrackerAudioPlayer::instance(), bar);
    auto* earth = Button("Earth", Clip("Earth", 10));
    w.Step();
    earth->OnClick();
    w.StepSeconds(0.5);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_FLOAT_EQ(BarY(), TrackerAudioPlayer::kShownY);
    EXPECT_TRUE(PauseShown());
    EXPECT_FALSE(bar->playButton->activeSelf());
    EXPECT_EQ(bar->audioTitleText->text, "Earth");
    EXPECT_TRUE(earth->isPlaying);
    EXPECT_TRUE(earth->pauseButton->activeSelf());

    earth->OnClick(); // pause: the bar stays up with the play icon
    w.StepSeconds(0.5);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_FLOAT_EQ(BarY(), TrackerAudioPlayer::kShownY);
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(earth->isPlaying);
}

TEST_F(Bar, CountsDownInWholeSecondsAndClearsAtTheNaturalEnd) {
    auto* earth = Button("Earth", Clip("Earth", 3));
    w.Step();
    earth->OnClick();
    w.StepSeconds(0.6);
    EXPECT_EQ(bar->audioLenghtText->text, "2 sec"); // 2.4 s left
    EXPECT_NEAR(scrubber->value(), 0.2f, 0.02f);
    w.StepSeconds(1.0);
    EXPECT_EQ(bar->audioLenghtText->text, "1 sec");
    w.StepSeconds(2.0);
    EXPECT_EQ(bar->audioLenghtText->text, "  ");
    EXPECT_FLOAT_EQ(BarY(), TrackerAudioPlayer::kHiddenY);
    EXPECT_FALSE(bar->isStatusChanged);
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(earth->isPlaying);
    EXPECT_FLOAT_EQ(scrubber->value(), 0);
    EXPECT_EQ(channel->time(), 0);
}

TEST_F(Bar, SameClipResumesAndAnotherBodyRestartsWithItsTitle) {
    auto* earth = Button("Earth", Clip("Earth", 20));
    auto* mars = Button("Mars", Clip("Mars", 20));
    w.Step();
    earth->OnClick();
    w.StepSeconds(2.0);
    earth->OnClick();
    w.StepSeconds(1.0);
    earth->OnClick(); // resumes where it was
    EXPECT_NEAR(channel->time(), 2.0, 0.05);
    EXPECT_EQ(bar->currentButton.get(), earth);

    w.StepSeconds(1.0);
    mars->OnClick();
    EXPECT_EQ(channel->clip->name, "Mars");
    EXPECT_NEAR(channel->time(), 0.0, 1e-9);
    EXPECT_EQ(bar->audioTitleText->text, "Mars");
    EXPECT_FALSE(earth->isPlaying);
    EXPECT_TRUE(earth->playButton->activeSelf());
    EXPECT_EQ(bar->currentButton.get(), mars);
    float widest = 0;
    for (int i = 0; i < 10; ++i) {
        w.Step();
        widest = std::max(widest, bar->transform()->localScale().x);
    }
    EXPECT_GT(widest, 1.1f); // the punch of the bar
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1.0f);
}

TEST_F(Bar, StopAndKillHideTheBarButOnlyStopTellsTheButton) {
    auto* earth = Button("Earth", Clip("Earth", 20));
    w.Step();
    for (bool kill : {false, true}) {
        earth->OnClick();
        w.StepSeconds(1.0);
        if (kill) bar->Kill();
        else bar->Stop();
        w.StepSeconds(0.5);
        EXPECT_FALSE(channel->isPlaying()) << kill;
        EXPECT_FLOAT_EQ(BarY(), TrackerAudioPlayer::kHiddenY) << kill;
        EXPECT_FALSE(PauseShown()) << kill;
        EXPECT_EQ(earth->isPlaying, kill) << kill;
        EXPECT_EQ(bar->currentButton.get() == nullptr, kill) << kill;
        earth->SetPause();
    }
}

TEST_F(Bar, ABodyWithoutAClipStaysSilent) {
    auto* silent = Button("Nothing", nullptr);
    w.Step();
    silent->OnClick();
    w.StepSeconds(0.5);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_FALSE(silent->isPlaying);
    EXPECT_FLOAT_EQ(BarY(), TrackerAudioPlayer::kHiddenY);
}

// Releasing the scrubber resumes, except near the end or exactly at 0.
TEST_F(Bar, ScrubberReleaseRules) {
    struct Case {
        float value;
        bool resumes;
    };
    for (Case c : {Case{0.5f, true}, Case{0.0f, false}, Case{0.995f, false}}) {
        auto* earth = Button("Earth", Clip("Earth", 10));
        w.Step();
        earth->OnClick();
        w.StepSeconds(1.0);
        bar->OnDragging();
        EXPECT_FALSE(channel->isPlaying());
        scrubber->SetValueWithoutNotify(c.value);
        bar->OnScrubberMove();
        if (c.value > 0.9f) {
            EXPECT_NEAR(channel->time(), 9.5, 1e-6); // clamped to half a second before the end
            channel->SetTime(9.85); // a tap past the clamp lands 0.15 s from the end
        }
        bar->OffDragging();
        EXPECT_EQ(channel->isPlaying(), c.resumes) << c.value;
        EXPECT_EQ(bar->isDragging, !c.resumes) << c.value;
        w.StepSeconds(0.2);
        EXPECT_FLOAT_EQ(BarY(), TrackerAudioPlayer::kShownY) << "a paused narration keeps the bar up";
        bar->Kill();
        bar->isDragging = false;
        channel->clip = nullptr;
        earth->gameObject()->SetActive(false);
    }
}

TEST_F(Bar, StartingTheOverlayPlayerStopsAndHidesTheCardBar) {
    auto* earth = Button("Earth", Clip("Earth", 20));
    GameObject* overlayGo = GameObject::CreateUI("OverlayPlayer");
    auto* own = overlayGo->AddComponent<AudioSource>();
    auto* overlay = overlayGo->AddComponent<OverlayTrackerAudioPlayer>();
    overlay->AssignAudioClip(Clip("Earth page", 5));
    w.Step();
    earth->OnClick();
    w.StepSeconds(1.0);
    overlay->Play();
    w.StepSeconds(0.5);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_FLOAT_EQ(BarY(), TrackerAudioPlayer::kHiddenY);
    EXPECT_FALSE(earth->isPlaying);
    EXPECT_TRUE(own->isPlaying());

    overlayGo->SetActive(false); // a disabled overlay player stops
    EXPECT_FALSE(own->isPlaying());
}

TEST_F(Bar, OverlayPlayerReleaseWithinATenthOfTheEndStaysPaused) {
    GameObject* go = GameObject::CreateUI("OverlayPlayer");
    auto* own = go->AddComponent<AudioSource>();
    auto* overlay = go->AddComponent<OverlayTrackerAudioPlayer>();
    overlay->scrubberSlider = scrubber;
    overlay->AssignAudioClip(Clip("page", 10));
    w.Step();
    struct Case {
        double at;
        bool resumes;
    };
    for (Case c : {Case{9.85, true}, Case{9.95, false}}) {
        overlay->Play();
        overlay->OnDragging();
        own->SetTime(c.at);
        overlay->OffDragging();
        EXPECT_EQ(own->isPlaying(), c.resumes) << c.at;
        overlay->Stop();
    }
}

} // namespace

namespace {

// The start-up re-hide settles an idle bar, but a narration started in the first second keeps it up.
TEST(BarStartUp, ReHideAfterOneSecondSparesAPlayingNarration) {
    for (bool playing : {false, true}) {
        TestWorld w{0.02f};
        auto* channel = GameObject::Create("VO")->AddComponent<AudioSource>();
        auto* bar = GameObject::CreateUI("Bar")->AddComponent<TrackerAudioPlayer>();
        bar->audioSource = channel;
        w.Step();
        bar->transform()->SetLocalPosition({0, 0, 0}); // as a layout pass might leave it
        if (playing) bar->PlayAudio(Clip("Earth", 20), "Earth", nullptr);
        w.StepSeconds(1.2);
        EXPECT_FLOAT_EQ(bar->transform()->localPosition().y,
                        playing ? TrackerAudioPlayer::kShownY : TrackerAudioPlayer::kHiddenY)
            << playing;
    }
}

} // namespace
