// A body's narration played in a scripted session of the desktop binary, headless: the Io card
// found, its narration button tapped, the bar read back through its inspectable state.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessSession.h"

namespace {

const char* const kNarration = R"([
 {"load": "Main Menu"},
 {"load": "Combined AR Scene", "additive": true},
 {"seconds": 1.2},
 {"card": "Io", "position": [0, 0, 10]},
 {"seconds": 1.0},
 {"tap": "Main Menu/Cards/Io/PanelAnchor/Canvas/Buttons/NarrationButton"},
 {"seconds": 2.0},
 {"expect": "//NarrationBar", "field": "TrackerAudioPlayer.audioSource", "prop": "audioPlaying", "equals": true},
 {"expect": "Combined AR Scene/NarrationUI/NarrationDock/NarrationBar/Title", "prop": "text", "equals": "Io"},
 {"expect": "Combined AR Scene/NarrationUI/NarrationDock/NarrationBar/Length", "prop": "text", "matches": "^[0-9]+ sec$"},
 {"tap": "Combined AR Scene/NarrationUI/NarrationDock/NarrationBar/Close"},
 {"seconds": 0.5},
 {"expect": "//NarrationBar", "field": "TrackerAudioPlayer.audioSource", "prop": "audioPlaying", "equals": false},
 {"expect": "//NarrationBar", "prop": "localPosition", "equals": [0, -630, 0]}
])";

int RunScript(const std::string& script, std::string& output) {
    auto run = starlume::testing::RunHeadlessScript(script, "narration_script");
    output = run.output;
    return run.code;
}

} // namespace

TEST(NarrationScript, TappedNarrationPlaysOnTheBarAndCloseHidesIt) {
    std::string output;
    EXPECT_EQ(RunScript(kNarration, output), 0) << output;
}
