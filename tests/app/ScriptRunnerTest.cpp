#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/runner/ScriptRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace sl;
using nlohmann::json;

namespace {

// A small panel: a button that counts its clicks into a label, an input field, a drop-down list
// and a component whose field refers to the label.
struct Panel : Behaviour {
    SL_COMPONENT(Panel, Behaviour)
public:
    Ref<GameObject> label;
    int clicks = 0;
    void Inspect(Inspector& in) override { SL_FIELDS(in, label, clicks); }
};

void BuildPanel(Scene& s) {
    GameObject* cam = GameObject::CreateIn(s, "Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject* canvas = GameObject::CreateIn(s, "Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::CreateIn(s, "Label", canvas->transform(), true);
    label->AddComponent<Text>()->text = "0";
    label->rectTransform()->SetAnchoredPosition({0, 200});
    GameObject* button = GameObject::CreateIn(s, "Button", canvas->transform(), true);
    button->AddComponent<Image>();
    auto* panel = canvas->AddComponent<Panel>();
    panel->label = label;
    button->AddComponent<Button>()->onClick.Add(
        [panel, label] { label->GetComponent<Text>()->text = std::to_string(++panel->clicks); });
    GameObject* field = GameObject::CreateIn(s, "Email", canvas->transform(), true);
    field->rectTransform()->SetAnchoredPosition({0, -200});
    field->AddComponent<Image>();
    field->AddComponent<InputField>();
    GameObject* list = GameObject::CreateIn(s, "Country", canvas->transform(), true);
    list->AddComponent<Dropdown>()->options = {"Chile", "Kenya", "Norway"};
    GameObject* sound = GameObject::CreateIn(s, "Sound", canvas->transform());
    auto clip = std::make_shared<AudioClip>();
    clip->name = "chime";
    clip->length = 2;
    auto* src = sound->AddComponent<AudioSource>();
    src->clip = clip;
    src->playOnAwake = true;
}

struct ScriptResult {
    int code;
    std::string out, err;
};

ScriptResult RunScript(const std::string& text) {
    TestWorld w;
    w.scenes().Register("Panel", 0, BuildPanel);
    std::ostringstream out, err;
    starlume::ScriptRunner runner(out, err);
    int code = runner.Run(json::parse(text));
    return {code, out.str(), err.str()};
}

} // namespace

TEST(ScriptRunner, DrivesTheUiAndReadsBackValues) {
    ScriptResult r = RunScript(R"([
        {"tap": "Panel/Canvas/Button"},
        {"tap": "Panel/Canvas/Button"},
        {"expect": "Panel/Canvas/Label", "prop": "text", "equals": "2"},
        {"expect": "type:Panel", "field": "Panel.clicks", "equals": 2},
        {"expect": "//Canvas", "field": "Panel.label", "prop": "text", "matches": "^[0-9]+$"},
        {"expect": "//Canvas", "field": "Panel.label", "equals": "Panel/Canvas/Label"},
        {"type": "Panel/Canvas/Email", "text": "ada@example.org"},
        {"expect": "Panel/Canvas/Email", "prop": "text", "equals": "ada@example.org"},
        {"choose": "Panel/Canvas/Country", "option": 2},
        {"expect": "Panel/Canvas/Country", "prop": "value", "equals": 2},
        {"seconds": 0.5},
        {"expect": "Panel/Canvas/Sound", "prop": "audioTime", "equals": 0.6},
        {"wait_until": "Panel/Canvas/Sound", "prop": "audioPlaying", "equals": false, "timeout": 3},
        {"get": "scene:Panel"},
        {"key": "Escape"},
        {"set": "//Canvas", "field": "Panel.clicks", "value": 10},
        {"tap": "Panel/Canvas/Button"},
        {"expect": "Panel/Canvas/Label", "prop": "text", "equals": "11"},
        {"set": "//Canvas", "field": "Panel.label", "value": "Panel/Canvas/Email"},
        {"expect": "//Canvas", "field": "Panel.label", "equals": "Panel/Canvas/Email"},
        {"expect": "Panel/Canvas/Label", "prop": "text", "equals": "3"}
    ])");
    EXPECT_EQ(r.code, 1) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    int ok = 0, bad = 0;
    while (std::getline(lines, line)) {
        json j = json::parse(line);
        if (j.contains("ok")) (j["ok"].get<bool>() ? ok : bad)++;
    }
    EXPECT_EQ(ok, 9) << r.out;
    EXPECT_EQ(bad, 1) << "only the last expectation (3 clicks) fails";
    EXPECT_NE(r.out.find(R"("value":"2")"), std::string::npos);
}

TEST(ScriptRunner, ScriptErrorsNameTheStep) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {R"([{"frames": 1}, {"tap": "Panel/Canvas/Missing/Deeper"}])",
         "step 1: no object at \"Panel/Canvas/Missing/Deeper\" (longest existing prefix: \"Panel/Canvas\")"},
        {R"([{"frames": "soon"}])", "step 0: \"frames\" must be a whole number"},
        {R"([{"jump": true}])", "step 0: unknown step"},
        {R"([{"load": "Nowhere"}])", "step 0: no scene named \"Nowhere\""},
        {R"([{"expect": "Panel/Canvas/Label", "prop": "volume", "equals": 1}])", "unknown prop \"volume\""},
        {R"([{"expect": "Panel/Canvas", "field": "Panel.nothing", "equals": 1}])",
         "Panel has no inspectable field nothing"},
        {R"([{"choose": "Panel/Canvas/Country", "option": 7}])", "option 7 is out of range"},
        {R"({"load": "Panel"})", "a script is a JSON array"},
        {R"([{"drag": "Panel/Canvas/Missing", "to": [0, 0], "seconds": 0.1}])",
         "no object at \"Panel/Canvas/Missing\""},
        {R"([{"tap": "Panel/Canvas/Button", "key": "Escape"}])", "names more than one step"},
        {R"([{"set": "Panel/Canvas", "field": "Panel.clicks", "value": "many"}])",
         "cannot set \"Panel.clicks\" of \"Panel/Canvas\": Panel.clicks must be a whole number"},
        {R"([{"set": "Panel/Canvas", "field": "Panel.nothing", "value": 1}])",
         "Panel has no inspectable field nothing"},
        {R"([{"set": "Panel/Canvas", "field": "Panel.clicks"}])", "set needs \"value\""},
    };
    for (auto& c : cases) {
        ScriptResult r = RunScript(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Hostile scripts end with a script error that names the step, never with a crash or a hang.
TEST(ScriptRunner, HostileStepsAreRefusedWithTheirReason) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string nested(20000, '(');
    nested += "a" + std::string(20000, ')');
    const std::string thirtyThreeGroups = std::string(33, '(') + "a" + std::string(33, ')');
    const std::string longText(30, 'a');
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {R"([{"jump": )" + deep + "}]", "step 0: nested more than 32 levels deep"},
        {R"([{"frames": 1}, {"expect": "Panel/Canvas/Label", "prop": "text", "equals": )" + deep + "}]",
         "step 1: nested more than 32 levels deep"},
        {R"([{"expect": "Panel/Canvas/Label", "prop": "text", "matches": ")" + nested + R"("}])",
         "step 0: \"matches\" is longer than 1024 bytes"},
        {R"([{"expect": "Panel/Canvas/Label", "prop": "text", "matches": ")" + thirtyThreeGroups + R"("}])",
         "step 0: \"matches\" is not a valid regular expression"},
        {R"([{"type": "Panel/Canvas/Email", "text": ")" + longText + R"(!"},
            {"expect": "Panel/Canvas/Email", "prop": "text", "matches": "^(a+)+$"}])",
         "step 1: \"matches\" could not be searched"},
        {R"([{"wait_until": "Panel/Canvas/Label", "prop": "text", "equals": "9", "timeout": 1e308}])",
         "step 0: \"timeout\" must be a number from 0 to 3600"},
        {R"([{"seconds": 1e308}])", "\"seconds\" must be a number from 0 to 3600"},
        {R"([{"frames": 100000000000000000000}])", "\"frames\" must be a whole number from 0 to 1000000"},
        {R"([{"frames": 18446744073709551615}])", "\"frames\" must be a whole number"},
        {R"([{"frames": 1, "dt": -1}])", "\"dt\" must be a number"},
        {R"([{"pinch": 0}])", "\"pinch\" must be a number from 0.001 to 1000"},
        {R"([{"drag": "Panel/Canvas/Button", "to": [1e300, 0]}])", "\"to\" must be [x, y] with numbers"},
        {R"([{"choose": "Panel/Canvas/Country", "option": 4294967298}])", "\"option\" must be a whole number"},
    };
    for (auto& c : cases) {
        ScriptResult r = RunScript(c.script);
        EXPECT_EQ(r.code, 2) << c.script.substr(0, 120);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 400);
    }
}

TEST(ScriptRunner, OnlyABoundedRegularFileIsReadAsAScript) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("starlume-script-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    std::ofstream(dir / "large.json") << std::string(starlume::kMaxScriptBytes + 1, ' ');
    struct Case {
        fs::path file;
        const char* message;
    } cases[] = {
        {"/dev/zero", "/dev/zero is a device"},
        {dir / "pipe.json", "pipe.json is a pipe"},
        {dir / "large.json", "large.json is larger than 4 MB"},
        {dir, "is a folder"},
        {dir / "missing.json", "missing.json: No such file"},
    };
    for (auto& c : cases) {
        std::ostringstream out, err;
        starlume::ScriptRunner runner(out, err);
        EXPECT_EQ(runner.RunFile(c.file.string()), 2) << c.file;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    fs::remove_all(dir);
}

TEST(ScriptRunner, TheExecutableRunsScriptsWithExitCodes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("starlume-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* script;
        int code;
    } cases[] = {
        {R"([{"frames": 2}, {"expect": "Title/Canvas/Title", "prop": "text", "equals": "Starlume"}, {"screenshot": "x.png"}])",
         0},
        {R"([{"expect": "scene:Title", "equals": false}])", 1},
        {R"([{"frames": -3}])", 2},
        {"not json", 2},
    };
    for (auto& c : cases) {
        fs::path file = dir / "script.json";
        std::ofstream(file) << c.script;
        std::string cmd = std::string(STARLUME_BINARY) + " --headless --data '" + (dir / "data").string() +
                          "' --script '" + file.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code) << c.script;
    }
    fs::remove_all(dir);
}
