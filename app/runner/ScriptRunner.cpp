#include "app/runner/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/fields/FieldQuery.h"
#include "engine/services/Device.h"
#include "engine/testing/ObjectPath.h"
#include "engine/testing/Props.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace starlume {

using nlohmann::json;

namespace {

std::map<std::string, ScriptRunner::StepHandler>& Handlers() {
    static std::map<std::string, ScriptRunner::StepHandler> handlers;
    return handlers;
}

const char* const kBuiltInSteps[] = {"load", "frames", "seconds", "wait_until", "tap", "drag", "pointer", "key",
                                     "pinch", "type", "choose", "get", "expect", "dump", "screenshot", "magnet", nullptr};

std::string StepKey(const json& step) {
    for (const char* const* k = kBuiltInSteps; *k; ++k)
        if (step.contains(*k)) return *k;
    for (auto& [key, handler] : Handlers())
        if (step.contains(key)) return key;
    return {};
}

[[noreturn]] void Fail(const std::string& msg) { throw ScriptError{msg}; }

std::string StringAt(const json& step, const char* key) {
    if (!step.contains(key) || !step[key].is_string()) Fail(std::string("\"") + key + "\" must be a string");
    return step[key].get<std::string>();
}

double NumberAt(const json& step, const char* key, double fallback) {
    if (!step.contains(key)) return fallback;
    if (!step[key].is_number()) Fail(std::string("\"") + key + "\" must be a number");
    return step[key].get<double>();
}

sl::Vector2 PointAt(const json& v, const char* what) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(std::string(what) + " must be [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

} // namespace

ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

void ScriptRunner::RegisterStep(const std::string& key, StepHandler handler) { Handlers()[key] = std::move(handler); }

void ScriptRunner::Frames(int count, float dt) {
    sl::World& w = sl::World::Get();
    for (int i = 0; i < count && !w.quitRequested; ++i) w.Frame(dt);
}

sl::GameObject* ScriptRunner::Target(const json& step, const std::string& pathKey) {
    std::string path = StringAt(step, pathKey.c_str());
    sl::PathLookup found = sl::ResolvePath(path);
    if (found.isScene) Fail("\"" + path + "\" names a scene, not an object");
    if (!found.object) {
        std::string prefix = found.longestPrefix.empty() ? "nothing" : "\"" + found.longestPrefix + "\"";
        Fail("no object at \"" + path + "\" (longest existing prefix: " + prefix + ")");
    }
    sl::GameObject* go = found.object;
    // Actions may act on the object that a field of PATH refers to.
    if (pathKey != "get" && pathKey != "expect" && pathKey != "wait_until" && step.contains("field")) {
        auto q = sl::QueryField(go, StringAt(step, "field"));
        if (!q.field) Fail(q.error);
        go = q.field->targetObject();
        if (!go) Fail("field \"" + step["field"].get<std::string>() + "\" refers to nothing");
    }
    return go;
}

json ScriptRunner::ReadValue(const json& step, const std::string& pathKey) {
    std::string path = StringAt(step, pathKey.c_str());
    sl::PathLookup found = sl::ResolvePath(path);
    if (found.isScene) {
        std::string prop = step.value("prop", "loaded");
        if (prop != "loaded") Fail("a scene has only the prop \"loaded\"");
        return json(sl::World::Get().scenes().IsLoaded(found.sceneName));
    }
    if (!found.object) {
        std::string prefix = found.longestPrefix.empty() ? "nothing" : "\"" + found.longestPrefix + "\"";
        Fail("no object at \"" + path + "\" (longest existing prefix: " + prefix + ")");
    }
    sl::GameObject* go = found.object;
    if (step.contains("field")) {
        auto q = sl::QueryField(go, StringAt(step, "field"));
        if (!q.field) Fail(q.error);
        if (!step.contains("prop")) return q.field->value;
        go = q.field->targetObject();
        if (!go) return json(); // an empty reference has no props
    }
    if (!step.contains("prop")) Fail("needs \"prop\" or \"field\"");
    auto r = sl::GetProp(go, StringAt(step, "prop"));
    if (!r.value) Fail(r.error);
    return *r.value;
}

void ScriptRunner::RunStep(std::size_t index, const json& step) {
    if (!step.is_object()) Fail("a step must be a JSON object");
    std::string key = StepKey(step);
    if (key.empty()) Fail("unknown step " + step.dump());
    sl::World& w = sl::World::Get();
    sl::Input& in = w.input();

    if (key == "load") {
        std::string scene = StringAt(step, "load");
        bool additive = step.value("additive", false);
        if (!w.scenes().IsRegistered(scene)) Fail("no scene named \"" + scene + "\"");
        if (!w.scenes().LoadScene(scene, additive ? sl::LoadSceneMode::Additive : sl::LoadSceneMode::Single))
            Fail("scene \"" + scene + "\" failed to build");
    } else if (key == "frames") {
        if (!step["frames"].is_number_integer() || step["frames"].get<int>() < 0) Fail("\"frames\" must be a whole number");
        Frames(step["frames"].get<int>(), static_cast<float>(NumberAt(step, "dt", 1.0 / 60.0)));
    } else if (key == "seconds") {
        double s = NumberAt(step, "seconds", 0);
        if (s < 0) Fail("\"seconds\" must not be negative");
        Frames(static_cast<int>(std::ceil(s * 60 - 1e-9)));
    } else if (key == "wait_until") {
        if (!step.contains("equals")) Fail("wait_until needs \"equals\"");
        double timeout = NumberAt(step, "timeout", 10);
        int maxFrames = static_cast<int>(std::ceil(timeout * 60));
        // World time runs ahead of the clock here; what the world waits for may take real time
        // (a server hashing a password, a download). So the wait ends only when the timeout has
        // passed in both; past the world's share, frames are paced a few milliseconds apart.
        const auto realDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        json value;
        for (int i = 0;; ++i) {
            value = ReadValue(step, "wait_until");
            if (sl::ScriptValuesEqual(value, step["equals"])) break;
            const bool worldTimeUp = i >= maxFrames;
            if ((worldTimeUp && std::chrono::steady_clock::now() >= realDeadline) || w.quitRequested) {
                out_ << json{{"step", index}, {"wait_until", step["wait_until"]}, {"value", value}, {"ok", false},
                             {"message", "timed out"}}.dump()
                     << "\n";
                failed_ = true;
                return;
            }
            if (worldTimeUp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frames(1);
        }
    } else if (key == "tap") {
        sl::GameObject* go = Target(step, "tap");
        auto p = sl::ScreenPointOf(go);
        if (!p) Fail("\"" + step["tap"].get<std::string>() + "\" is not on the screen");
        in.QueuePointer(*p, true);
        Frames(1);
        in.QueuePointer(*p, false);
        Frames(1);
    } else if (key == "drag") {
        sl::GameObject* go = Target(step, "drag");
        auto from = sl::ScreenPointOf(go);
        if (!from) Fail("the object to drag is not on the screen");
        sl::Vector2 to;
        if (!step.contains("to")) Fail("drag needs \"to\"");
        if (step["to"].is_string()) {
            sl::PathLookup t = sl::ResolvePath(step["to"].get<std::string>());
            auto tp = t.object ? sl::ScreenPointOf(t.object) : std::nullopt;
            if (!tp) Fail("the drag target is not on the screen");
            to = *tp;
        } else {
            to = PointAt(step["to"], "\"to\"");
        }
        int frames = std::max(1, static_cast<int>(std::lround(NumberAt(step, "seconds", 0.3) * 60)));
        in.QueuePointer(*from, true);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            in.QueuePointerMove(sl::Vector2::LerpUnclamped(*from, to, static_cast<float>(i) / static_cast<float>(frames)));
            Frames(1);
        }
        in.QueuePointer(to, false);
        Frames(1);
    } else if (key == "pointer") {
        sl::Vector2 p = PointAt(step["pointer"], "\"pointer\"");
        if (step.contains("down")) {
            if (!step["down"].is_boolean()) Fail("\"down\" must be true or false");
            in.QueuePointer(p, step["down"].get<bool>());
        } else {
            in.QueuePointerMove(p);
        }
        Frames(1);
    } else if (key == "key") {
        std::string name = StringAt(step, "key");
        in.QueueKey(name, true);
        Frames(1);
        in.QueueKey(name, false);
        Frames(1);
    } else if (key == "pinch") {
        double ratio = NumberAt(step, "pinch", 1);
        if (ratio <= 0) Fail("\"pinch\" must be a positive ratio");
        in.QueuePinch(static_cast<float>(ratio));
        Frames(1);
    } else if (key == "type") {
        sl::GameObject* go = Target(step, "type");
        auto* field = go->GetComponent<sl::InputField>();
        if (!field) Fail("\"" + step["type"].get<std::string>() + "\" has no input field");
        field->ActivateInputField();
        in.QueueText(StringAt(step, "text"));
        Frames(1);
    } else if (key == "choose") {
        sl::GameObject* go = Target(step, "choose");
        auto* dd = go->GetComponent<sl::Dropdown>();
        if (!dd) Fail("\"" + step["choose"].get<std::string>() + "\" has no drop-down list");
        if (!step.contains("option") || !step["option"].is_number_integer()) Fail("\"option\" must be a whole number");
        int option = step["option"].get<int>();
        if (option < 0 || option >= static_cast<int>(dd->options.size()))
            Fail("option " + std::to_string(option) + " is out of range (" + std::to_string(dd->options.size()) + " entries)");
        dd->Show();
        dd->Choose(option);
        Frames(1);
    } else if (key == "get") {
        json v = ReadValue(step, "get");
        json line{{"step", index}, {"get", step["get"]}, {"value", v}};
        if (step.contains("prop")) line["prop"] = step["prop"];
        if (step.contains("field")) line["field"] = step["field"];
        out_ << line.dump() << "\n";
    } else if (key == "expect") {
        json v = ReadValue(step, "expect");
        bool ok;
        if (step.contains("matches")) {
            std::string pattern = StringAt(step, "matches");
            std::regex re;
            try {
                re = std::regex(pattern);
            } catch (const std::regex_error&) {
                Fail("\"matches\" is not a valid regular expression");
            }
            ok = v.is_string() && std::regex_search(v.get<std::string>(), re);
        } else if (step.contains("equals")) {
            ok = sl::ScriptValuesEqual(v, step["equals"]);
        } else {
            Fail("expect needs \"equals\" or \"matches\"");
        }
        json line{{"step", index}, {"expect", step["expect"]}, {"value", v}, {"ok", ok}};
        if (step.contains("prop")) line["prop"] = step["prop"];
        if (step.contains("field")) line["field"] = step["field"];
        if (!ok) {
            line["expected"] = step.contains("equals") ? step["equals"] : step["matches"];
            failed_ = true;
        }
        out_ << line.dump() << "\n";
    } else if (key == "dump") {
        out_ << sl::DumpScenes().dump() << "\n";
    } else if (key == "magnet") {
        if (sl::ApplyMagnetStep(step, sl::Device::Shared().magnetometer, w.time.unscaledTime) != sl::ScriptStepOutcome::Applied)
            Fail("\"magnet\" must be [x, y, z] with three finite numbers");
        Frames(1);
    } else if (key == "screenshot" && !Handlers().count("screenshot")) {
        StringAt(step, "screenshot");
        out_ << json{{"step", index}, {"screenshot", step["screenshot"]}, {"note", "headless: there is no window to capture"}}.dump()
             << "\n";
    } else {
        Handlers()[key](step, *this);
    }
}

int ScriptRunner::Run(const json& script) {
    if (!script.is_array()) {
        err_ << "script error: a script is a JSON array of steps\n";
        return 2;
    }
    sl::World& w = sl::World::Get();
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
            RunStep(i, script[i]);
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
    std::ifstream f(path);
    if (!f) {
        err_ << "script error: cannot read " << path << "\n";
        return 2;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    json script = json::parse(ss.str(), nullptr, false);
    if (script.is_discarded()) {
        err_ << "script error: " << path << " is not valid JSON\n";
        return 2;
    }
    return Run(script);
}

const char* RunnerHelp() {
    return R"(Scripted sessions (--script FILE): a JSON array of steps, run in order.
  {"load": SCENE, "additive": BOOL}     load a scene (a script not starting with load starts at the first scene)
  {"frames": N, "dt": S}                 step N frames (of 1/60 s unless dt is given)
  {"seconds": S}                         step frames for S seconds
  {"wait_until": PATH, "prop": P, "equals": V, "timeout": S}   step until the value holds (also with "field");
                                         it fails once S seconds (default 10) passed in the world and on the clock
  {"tap": PATH}                          pointer down and up on the object
  {"drag": PATH, "to": PATH|[x,y], "seconds": S}
  {"pointer": [x, y], "down": BOOL}      move, press or release the pointer
  {"key": NAME}                          key down this frame, up the next ("Escape" is the back key)
  {"pinch": RATIO}                       a two-finger pinch this frame
  {"type": PATH, "text": S}              focus an input field and type
  {"choose": PATH, "option": N}          pick entry N of a drop-down list
  {"card": NAME, "status": S, "position": [x,y,z], "rotation": [x,y,z]}   drive the simulated tracking kit
  {"magnet": [x, y, z]}                  feed the magnetometer
  {"get": PATH, "prop": P}               print the value as one JSON line
  {"expect": PATH, "prop": P, "equals": V}   ... and fail when it differs ("matches": REGEX for texts)
  {"screenshot": FILE}                   save the window (a note when headless)
  {"dump": true}                         print every loaded scene
Actions on PATH take "field": "Component.field" to act on what that field refers to; get and expect
take "field" in place of "prop", or both to read a prop of the referenced object. Fields chain with
'>' ("BaseMarkerScript.mainCanvas>MoonCanvas.orbitSizeText").
PATH: "Scene Name/Root/Child", "//Name", "type:Component" or "scene:Scene Name" (prop "loaded").
Props: active activeSelf text color alpha interactable value isOn fill position localPosition
localScale localEuler rendererEnabled colliderEnabled audioPlaying audioClip audioTime audioVolume.
Exit status: 0 every expectation held, 1 one failed, 2 script error.
)";
}

} // namespace starlume
