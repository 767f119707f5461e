#include "app/runner/ScriptRunner.h"

#include <ostream>
#include <sstream>

#include "app/runner/ScriptSteps.h"
#include "engine/core/Scene.h"
#include "engine/fields/FieldQuery.h"
#include "engine/services/RegularFile.h"
#include "engine/testing/ObjectPath.h"
#include "engine/testing/Props.h"
#include "engine/world/World.h"

namespace starlume {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Arguments

void ScriptFail(const std::string& message) { throw ScriptError{message}; }

std::string StringArg(const json& step, const char* key) {
    if (!step.contains(key) || !step[key].is_string()) ScriptFail(std::string("\"") + key + "\" must be a string");
    return step[key].get<std::string>();
}

double NumberArg(const json& step, const char* key, double fallback) {
    if (!step.contains(key)) return fallback;
    if (!step[key].is_number()) ScriptFail(std::string("\"") + key + "\" must be a number");
    return step[key].get<double>();
}

namespace {
std::string Shown(double number) {
    std::ostringstream text;
    text << number;
    return text.str();
}
} // namespace

double NumberIn(const json& step, const char* key, double fallback, double low, double high) {
    double value = NumberArg(step, key, fallback);
    if (!(value >= low && value <= high))
        ScriptFail(std::string("\"") + key + "\" must be a number from " + Shown(low) + " to " + Shown(high));
    return value;
}

long long WholeNumberIn(const json& step, const char* key, long long low, long long high) {
    const json& value = step.contains(key) ? step[key] : json();
    bool whole =
        value.is_number_integer() &&
        !(value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(high));
    if (!whole || value.get<long long>() < low || value.get<long long>() > high)
        ScriptFail(std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high));
    return value.get<long long>();
}

// ---------------------------------------------------------------------------------------------
// The runner

ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

sl::World& ScriptRunner::world() { return sl::World::Get(); }

void ScriptRunner::Frames(int count, float dt) {
    sl::World& w = world();
    for (int i = 0; i < count && !w.quitRequested; ++i) w.Frame(dt);
}

namespace {
[[noreturn]] void NoObjectAt(const std::string& path, const sl::PathLookup& found) {
    std::string prefix = found.longestPrefix.empty() ? "nothing" : "\"" + found.longestPrefix + "\"";
    ScriptFail("no object at \"" + path + "\" (longest existing prefix: " + prefix + ")");
}
} // namespace

sl::GameObject* ScriptRunner::Target(const json& step, const std::string& pathKey, bool followField) {
    std::string path = StringArg(step, pathKey.c_str());
    sl::PathLookup found = sl::ResolvePath(path);
    if (found.isScene) ScriptFail("\"" + path + "\" names a scene, not an object");
    if (!found.object) NoObjectAt(path, found);
    sl::GameObject* go = found.object;
    // Actions may act on the object that a field of PATH refers to.
    if (followField && step.contains("field")) {
        auto q = sl::QueryField(go, StringArg(step, "field"));
        if (!q.field) ScriptFail(q.error);
        go = q.field->targetObject();
        if (!go) ScriptFail("field \"" + step["field"].get<std::string>() + "\" refers to nothing");
    }
    return go;
}

json ScriptRunner::ReadValue(const json& step, const std::string& pathKey) {
    std::string path = StringArg(step, pathKey.c_str());
    sl::PathLookup found = sl::ResolvePath(path);
    if (found.isScene) {
        std::string prop = step.value("prop", "loaded");
        if (prop != "loaded") ScriptFail("a scene has only the prop \"loaded\"");
        return json(world().scenes().IsLoaded(found.sceneName));
    }
    if (!found.object) NoObjectAt(path, found);
    sl::GameObject* go = found.object;
    if (step.contains("field")) {
        auto q = sl::QueryField(go, StringArg(step, "field"));
        if (!q.field) ScriptFail(q.error);
        if (!step.contains("prop")) return q.field->value;
        go = q.field->targetObject();
        if (!go) return json(); // an empty reference has no props
    }
    if (!step.contains("prop")) ScriptFail("needs \"prop\" or \"field\"");
    auto r = sl::GetProp(go, StringArg(step, "prop"));
    if (!r.value) ScriptFail(r.error);
    return *r.value;
}

void ScriptRunner::RunStep(const json& step) {
    if (!step.is_object()) ScriptFail("a step must be a JSON object");
    std::string error;
    const ScriptStep* row = FindScriptStep(step, error);
    if (!row) ScriptFail(error);
    row->run(step, *this);
}

namespace {

// Whether `value` nests arrays and objects more than `limit` levels deep; walked without
// recursion, so a value nested a hundred thousand levels is measured, not followed down.
bool NestedDeeperThan(const json& value, std::size_t limit) {
    std::vector<std::pair<const json*, std::size_t>> pending{{&value, 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth > limit) return true;
        for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

} // namespace

int ScriptRunner::Run(const json& script) {
    if (!script.is_array()) {
        err_ << "script error: a script is a JSON array of steps\n";
        return 2;
    }
    // Steps are printed and compared by code that follows values down; nothing deeper is run.
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (NestedDeeperThan(script[i], kMaxScriptNesting)) {
            err_ << "script error at step " << i << ": nested more than " << kMaxScriptNesting << " levels deep\n";
            return 2;
        }
    }
    sl::World& w = world();
    bool startsWithLoad = !script.empty() && script[0].is_object() && script[0].contains("load");
    if (!startsWithLoad) {
        std::string first = w.scenes().NameOfBuildIndex(0);
        if (first.empty() || !w.scenes().LoadScene(first)) {
            err_ << "script error: the application's first scene could not be loaded\n";
            return 2;
        }
    }
    for (std::size_t i = 0; i < script.size(); ++i) {
        stepIndex_ = i;
        try {
            RunStep(script[i]);
        } catch (const ScriptError& e) {
            err_ << "script error at step " << i << ": " << e.message << "\n";
            return 2;
        } catch (const json::exception& e) {
            err_ << "script error at step " << i << ": " << e.what() << "\n";
            return 2;
        }
        if (w.quitRequested) break;
    }
    return failed_ ? 1 : 0;
}

int ScriptRunner::RunFile(const std::string& path) {
    // Only a file of bounded size: /dev/zero or a pipe would never end or never come.
    sl::FileText file = sl::ReadRegularFile(path, kMaxScriptBytes);
    if (!file.ok()) {
        err_ << "script error: cannot read the script: " << file.error << "\n";
        return 2;
    }
    json script = json::parse(file.text, nullptr, false);
    if (script.is_discarded()) {
        err_ << "script error: " << path << " is not valid JSON\n";
        return 2;
    }
    return Run(script);
}

// ---------------------------------------------------------------------------------------------
// --help

namespace {

constexpr std::size_t kHelpColumn = 41; // where the descriptions start

std::string StepLines() {
    std::string text;
    for (const ScriptStep& row : ScriptSteps()) {
        std::string line = "  " + std::string(row.usage);
        line += line.size() + 1 < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : std::string("   ");
        std::string_view help = row.help;
        for (std::size_t cut; (cut = help.find('\n')) != std::string_view::npos; help.remove_prefix(cut + 1))
            line += std::string(help.substr(0, cut)) + "\n" + std::string(kHelpColumn, ' ');
        text += line + std::string(help) + "\n";
    }
    return text;
}

} // namespace

const std::string& RunnerHelp() {
    static const std::string help =
        "Scripted sessions (--script FILE): a JSON array of steps, run in order.\n" + StepLines() +
        R"(Actions on PATH take "field": "Component.field" to act on what that field refers to; get and expect
take "field" in place of "prop", or both to read a prop of the referenced object. Fields chain with
'>' ("BaseMarkerScript.mainCanvas>MoonCanvas.orbitSizeText"). A component is named by its class, a
base class or an interface it declares ("IMarkerScript.isCardActive" on any card's marker).
PATH: "Scene Name/Root/Child", "//Name" (the shallowest object of that name), "type:Component" or
"scene:Scene Name" (prop "loaded").
Props: active activeSelf text color alpha interactable value isOn fill position localPosition
localScale localEuler rendererEnabled colliderEnabled audioPlaying audioClip audioTime audioVolume.
Exit status: 0 every expectation held, 1 one failed, 2 script error.
Example: the card scene up, the Earth card found, its planet shown, its marker active, a speed
set and read back:
  [{"load": "Main Menu"},
   {"wait_until": "scene:Combined AR Scene", "equals": true},
   {"card": "Earth", "status": "TRACKED", "position": [0, 0, 5]},
   {"expect": "Main Menu/Cards/Earth/Pivot/SubPivot/TiltPivot/Model", "prop": "rendererEnabled", "equals": true},
   {"expect": "//Earth", "field": "IMarkerScript.isCardActive", "equals": true},
   {"set": "type:PlanetsARManager", "field": "PlanetsARManager.globalSpeed", "value": 0.01},
   {"expect": "type:PlanetsARManager", "field": "PlanetsARManager.globalSpeed", "equals": 0.01}]
)";
    return help;
}

} // namespace starlume
