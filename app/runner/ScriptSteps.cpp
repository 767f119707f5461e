/*
 * Carries out the single steps of a script and holds the table that ties each step key to its
 * handler. FindScriptStep picks the row for a JSON step; the handler then reads its arguments,
 * looks up objects through the ScriptRunner, queues input or changes state, and usually runs
 * frames so that the world reacts before the next step. Problems leave by two routes: ScriptFail
 * throws for a step that is malformed or cannot be done, while MarkFailed records an unmet
 * expectation, a timeout or an audit finding and lets the handler return. The tour kept in the
 * runner outlives the step that set it, so a tour step has to come before the stops that use it.
 */
#include "app/runner/ScriptSteps.h"

#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "app/runner/ScriptPattern.h"
#include "app/runner/ScriptRunner.h"
#include "app/runner/WindowCapture.h"
#include "app/runner/WindowClock.h"
#include "engine/core/Scene.h"
#include "engine/fields/FieldQuery.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/services/Device.h"
#include "engine/testing/LayoutAudit.h"
#include "engine/testing/ObjectPath.h"
#include "engine/testing/Props.h"
#include "engine/testing/WiringAudit.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/world/World.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/OptionalReferences.h"

namespace starlume {

using nlohmann::json;

namespace {

// =============================================================================================
// Argument helpers
// =============================================================================================

// Coordinates become floats: a number beyond this would become infinite on the way.
constexpr double kMaxCoordinate = 1e9;

// The type test comes first because get<double>() throws on a value that is not a number. The
// limit itself is accepted, on either side of zero.
bool IsCoordinate(const json& v) { return v.is_number() && std::abs(v.get<double>()) <= kMaxCoordinate; }

// `what` opens the error message, so a caller passes the argument as the script's author would
// know it, quotes included.
sl::Vector2 PointArg(const json& v, const char* what) {
    // The order matters: the size is known to be 2 before v[0] and v[1] are read, since indexing a
    // const array past its end is not checked.
    if (!v.is_array() || v.size() != 2 || !IsCoordinate(v[0]) || !IsCoordinate(v[1]))
        ScriptFail(std::string(what) + " must be [x, y] with numbers from -1e9 to 1e9");
    return {v[0].get<float>(), v[1].get<float>()};
}

// An absent key gives nullopt, which the caller can tell from [0, 0, 0]; a key that is present but
// malformed is a script error.
std::optional<sl::Vector3> Vector3Arg(const json& step, const char* key) {
    if (!step.contains(key)) return std::nullopt;
    const auto& v = step[key];
    if (!v.is_array() || v.size() != 3 || !IsCoordinate(v[0]) || !IsCoordinate(v[1]) || !IsCoordinate(v[2]))
        ScriptFail(std::string("\"") + key + "\" must be [x, y, z] with numbers from -1e9 to 1e9");
    return sl::Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Bounds of the steps' numbers: no script needs more, and beyond them frame counts and clock
// durations would overflow.
constexpr long long kMaxFrames = 1'000'000;
// At 60 frames a second this limit comes to 216,000 frames, well within an int.
constexpr double kMaxSeconds = 3600;

// Turns an object into the point where a pointer would hit it. The point is worked out once, at
// the call, so it does not follow an object that moves in later frames.
sl::Vector2 ScreenPointArg(sl::GameObject* go, const std::string& what) {
    auto p = sl::ScreenPointOf(go);
    if (!p) ScriptFail(what + " is not on the screen");
    return *p;
}

// The line a get or expect step prints, with the keys of the step that say what was read.
json ReadLine(const json& step, ScriptRunner& runner, const char* key, const json& value) {
    // step[key] is read without a check, so `key` must be one the step has; Get and Expect pass
    // the key that selected them.
    json line{{"step", runner.stepIndex()}, {key, step[key]}, {"value", value}};
    if (step.contains("prop")) line["prop"] = step["prop"];
    if (step.contains("field")) line["field"] = step["field"];
    return line;
}

// =============================================================================================
// Scenes and time
// =============================================================================================

void Load(const json& step, ScriptRunner& runner) {
    // Loading runs no frame of its own. An unregistered name and a scene that fails to build give
    // different messages, so the name is checked before the load is tried.
    std::string scene = StringArg(step, "load");
    bool additive = step.value("additive", false);
    sl::SceneManager& scenes = runner.world().scenes();
    if (!scenes.IsRegistered(scene)) ScriptFail("no scene named \"" + scene + "\"");
    if (!scenes.LoadScene(scene, additive ? sl::LoadSceneMode::Additive : sl::LoadSceneMode::Single))
        ScriptFail("scene \"" + scene + "\" failed to build");
}

void StepFrames(const json& step, ScriptRunner& runner) {
    // The range check makes the cast to int exact. Zero is allowed and asks for no frames.
    auto frames = static_cast<int>(WholeNumberIn(step, "frames", 0, kMaxFrames));
    runner.Frames(frames, static_cast<float>(NumberIn(step, "dt", 1.0 / 60.0, 1e-6, 1)));
}

// Converts seconds to frames of the default length, rounding up so that at least the time asked
// for passes: 0.5 gives 30 frames, and 0.51 gives 30.6, hence 31. The small amount taken off first
// keeps a product that lands a hair above a whole number through rounding from costing an extra
// frame. Zero seconds gives zero frames.
void StepSeconds(const json& step, ScriptRunner& runner) {
    double s = NumberIn(step, "seconds", 0, 0, kMaxSeconds);
    runner.Frames(static_cast<int>(std::ceil(s * 60 - 1e-9)));
}

// Paces the world by the window's clock: each pass waits for the next frame and steps the world by
// the time that wait reported. World time and wall time therefore advance together, unlike in
// StepSeconds, which runs its frames without waiting.
void StepRealtime(const json& step, ScriptRunner& runner) {
    double s = NumberArg(step, "realtime", 0);
    if (s < 0) ScriptFail("\"realtime\" must not be negative");
    WindowClock* clock = sl::FindService<WindowClock>();
    // With no window clock the value is repacked as a seconds step, so the rounding and range
    // check of StepSeconds apply to it.
    if (!clock) return StepSeconds(json{{"seconds", s}}, runner);
    // The last frame is run whole, so the total may pass `s` by part of a frame. The quit test is
    // needed here as well as in Frames, which handles a single frame per call and cannot end this
    // loop.
    for (double elapsed = 0; elapsed < s && !runner.world().quitRequested;) {
        const float dt = clock->WaitForNextFrame();
        runner.Frames(1, dt);
        elapsed += dt;
    }
}

// Polls a value between frames until it equals the wanted one. The value is read before the first
// frame, so a condition that already holds costs no time, and a timeout of 0 amounts to one check.
// Running out of time marks the session failed instead of throwing: it counts as an unmet
// expectation, not as a script error.
void WaitUntil(const json& step, ScriptRunner& runner) {
    if (!step.contains("equals")) ScriptFail("wait_until needs \"equals\"");
    double timeout = NumberIn(step, "timeout", 10, 0, kMaxSeconds);
    // The world's share of the wait in frames: the default timeout of 10 seconds gives 600.
    int maxFrames = static_cast<int>(std::ceil(timeout * 60));
    // World time runs ahead of the clock here; what the world waits for may take real time (a
    // server hashing a password, a download). So the wait ends only when the timeout has passed
    // in both; past the world's share, frames are paced a few milliseconds apart.
    const auto realDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    // `i` is the number of frames already stepped, so with 600 frames allowed the world's time is
    // up at the 601st reading. There is no loop condition because every way out is inside the
    // body.
    for (int i = 0;; ++i) {
        json value = runner.ReadValue(step, "wait_until");
        if (sl::ScriptValuesEqual(value, step["equals"])) return;
        const bool worldTimeUp = i >= maxFrames;
        // A quit request ends the wait at once, without regard to either time limit, and is
        // reported through the same line.
        if ((worldTimeUp && std::chrono::steady_clock::now() >= realDeadline) || runner.world().quitRequested) {
            runner.out() << json{{"step", runner.stepIndex()},
                                 {"wait_until", step["wait_until"]},
                                 {"value", value},
                                 {"ok", false},
                                 {"message", "timed out"}}
                                .dump()
                         << "\n";
            runner.MarkFailed();
            return;
        }
        // Up to the world's share the frames run as fast as they can. After that only real time is
        // being waited for, and the pause keeps the loop from using a whole processor core
        // meanwhile.
        if (worldTimeUp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        runner.Frames(1);
    }
}

// =============================================================================================
// Input
// =============================================================================================

void Tap(const json& step, ScriptRunner& runner) {
    // Target follows "field" when the step has one, so the tap can land on the object a reference
    // field points at.
    sl::GameObject* go = runner.Target(step, "tap");
    sl::Vector2 p = ScreenPointArg(go, "\"" + step["tap"].get<std::string>() + "\"");
    sl::Input& in = runner.world().input();
    // Press and release each get a frame of their own, so the world sees the pointer held before
    // it sees it lifted. Both use the point found before the press, even if the object moves in
    // between.
    in.QueuePointer(p, true);
    runner.Frames(1);
    in.QueuePointer(p, false);
    runner.Frames(1);
}

// Presses at the object's point, moves in equal parts to the destination and releases there. Both
// ends are fixed before the press, so neither an object that moves along nor a target that shifts
// changes the path.
void Drag(const json& step, ScriptRunner& runner) {
    sl::GameObject* go = runner.Target(step, "drag");
    sl::Vector2 from = ScreenPointArg(go, "the object to drag");
    if (!step.contains("to")) ScriptFail("drag needs \"to\"");
    sl::Vector2 to;
    // A string is a path to an object and is looked up directly; "field" applies to the dragged
    // object alone. Anything else has to be a point.
    if (step["to"].is_string()) {
        sl::PathLookup t = sl::ResolvePath(step["to"].get<std::string>());
        if (!t.object) ScriptFail("the drag target is not on the screen");
        to = ScreenPointArg(t.object, "the drag target");
    } else {
        to = PointArg(step["to"], "\"to\"");
    }
    // At least one move frame is kept even for 0 seconds, which also keeps the division below from
    // being by zero. The default 0.3 gives 18 moves, so with the press and the release the drag
    // takes 20 frames.
    int frames = std::max(1, static_cast<int>(std::lround(NumberIn(step, "seconds", 0.3, 0, 60) * 60)));
    sl::Input& in = runner.world().input();
    in.QueuePointer(from, true);
    runner.Frames(1);
    for (int i = 1; i <= frames; ++i) {
        // `i` starts at 1 because the press already covered the starting point. At i == frames the
        // fraction is exactly 1, so the pointer has arrived before it is released.
        in.QueuePointerMove(sl::Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        runner.Frames(1);
    }
    in.QueuePointer(to, false);
    runner.Frames(1);
}

void Pointer(const json& step, ScriptRunner& runner) {
    // This key selected the handler, so it is known to be present; indexing a const object with a
    // missing key is not checked.
    sl::Vector2 p = PointArg(step["pointer"], "\"pointer\"");
    sl::Input& in = runner.world().input();
    // With "down" the step queues a press or a release at the point; without it, only a move. A
    // script can thus spread one gesture over several steps, with other steps in between.
    if (step.contains("down")) {
        if (!step["down"].is_boolean()) ScriptFail("\"down\" must be true or false");
        in.QueuePointer(p, step["down"].get<bool>());
    } else {
        in.QueuePointerMove(p);
    }
    runner.Frames(1);
}

void Key(const json& step, ScriptRunner& runner) {
    std::string name = StringArg(step, "key");
    sl::Input& in = runner.world().input();
    // Down and up go into separate frames, so code that polls the key has a full frame in which it
    // is held.
    in.QueueKey(name, true);
    runner.Frames(1);
    in.QueueKey(name, false);
    runner.Frames(1);
}

void Pinch(const json& step, ScriptRunner& runner) {
    // The lower bound shuts out zero and negative ratios, which have no meaning as a scale; 1 is
    // the neutral value.
    double ratio = NumberIn(step, "pinch", 1, 1e-3, 1e3);
    runner.world().input().QueuePinch(static_cast<float>(ratio));
    runner.Frames(1);
}

// Two or more points [[x, y], ...].
std::vector<sl::Vector2> PointsArg(const json& v, const char* what) {
    // A single finger is refused here; one-finger gestures have the tap, drag and pointer steps.
    // Each entry is then checked by PointArg, under the same name in its message.
    if (!v.is_array() || v.size() < 2) ScriptFail(std::string(what) + " must be two or more points [[x, y], [x, y]]");
    std::vector<sl::Vector2> points;
    for (const json& p : v) points.push_back(PointArg(p, what));
    return points;
}

// Fingers 1, 2, ... go down at the points, move to "to" over the seconds when it is given, and
// lift: a two-finger pinch, spread or tap.
void Touches(const json& step, ScriptRunner& runner) {
    const std::vector<sl::Vector2> from = PointsArg(step["touches"], "\"touches\"");
    // Starting as a copy of `from` lets one code path serve both forms. Without "to" the frame
    // count is zero, the move loop is skipped, and the fingers lift where they went down, two
    // frames in all.
    std::vector<sl::Vector2> to = from;
    if (step.contains("to")) {
        to = PointsArg(step["to"], "\"to\"");
        // The points are paired by position in the two lists, and `place` indexes `to` by the size
        // of `from`, so unequal lengths would read past the end.
        if (to.size() != from.size()) ScriptFail("\"to\" must have as many points as \"touches\"");
    }
    int frames =
        step.contains("to") ? std::max(1, static_cast<int>(std::lround(NumberArg(step, "seconds", 0.3) * 60))) : 0;
    sl::Input& in = runner.world().input();
    // Queues every finger at fraction `t` of its own path before a frame is run, so the world sees
    // them all move together. Finger numbers start at 1 and stay tied to the position in the list,
    // which lets a touch be followed from frame to frame.
    auto place = [&](float t, bool held) {
        for (std::size_t i = 0; i < from.size(); ++i)
            in.QueueTouch(static_cast<int>(i) + 1, sl::Vector2::LerpUnclamped(from[i], to[i], t), held);
    };
    place(0, true);
    runner.Frames(1);
    for (int i = 1; i <= frames; ++i) {
        place(static_cast<float>(i) / static_cast<float>(frames), true);
        runner.Frames(1);
    }
    // The lift is queued at fraction 1, the place where the last move left the fingers.
    place(1, false);
    runner.Frames(1);
}

void Type(const json& step, ScriptRunner& runner) {
    sl::GameObject* go = runner.Target(step, "type");
    auto* field = go->GetComponent<sl::InputField>();
    if (!field) ScriptFail("\"" + step["type"].get<std::string>() + "\" has no input field");
    // The field is activated before the text is queued, so that it has the focus when the next
    // frame hands the text out.
    field->ActivateInputField();
    runner.world().input().QueueText(StringArg(step, "text"));
    runner.Frames(1);
}

void Choose(const json& step, ScriptRunner& runner) {
    sl::GameObject* go = runner.Target(step, "choose");
    auto* dd = go->GetComponent<sl::Dropdown>();
    if (!dd) ScriptFail("\"" + step["choose"].get<std::string>() + "\" has no drop-down list");
    // The wide range only makes the cast to int exact; the real limit is the list's length,
    // checked next. With three entries the valid options are 0, 1 and 2, and an empty list refuses
    // every number.
    auto option = static_cast<int>(WholeNumberIn(step, "option", 0, 1'000'000));
    if (option < 0 || option >= static_cast<int>(dd->options.size()))
        ScriptFail("option " + std::to_string(option) + " is out of range (" + std::to_string(dd->options.size()) +
                   " entries)");
    dd->Show();
    dd->Choose(option);
    runner.Frames(1);
}

// =============================================================================================
// Devices
// =============================================================================================

void Card(const json& step, ScriptRunner& runner) {
    // The cast gives null when the running kit is not the simulated one. That is a script error,
    // since a card cannot be placed in front of a real camera from here.
    auto* kit = dynamic_cast<tracking::SimulatedTrackingKit*>(&tracking::TrackingKit::Instance());
    if (!kit) ScriptFail("card steps drive the simulated tracking kit, and the camera kit is running");
    if (!step["card"].is_string()) ScriptFail("\"card\" must be the card's name");
    // A step without "status" means a tracked card, so the shortest form, just the name, makes the
    // card appear.
    auto status = tracking::ParseTrackingStatus(step.value("status", "TRACKED"));
    if (!status) ScriptFail("\"status\" must be NO_POSE, LIMITED, DETECTED, TRACKED or EXTENDED_TRACKED");
    std::string name = step["card"].get<std::string>();
    if (!kit->FindTarget(name)) ScriptFail("no card named \"" + name + "\" is in a loaded scene");
    // A position or rotation the step leaves out is passed on as nullopt, not as zeros, so the kit
    // is told that it was not given.
    kit->SetCard(name, *status, Vector3Arg(step, "position"), Vector3Arg(step, "rotation"));
    runner.Frames(1);
}

void Magnet(const json& step, ScriptRunner& runner) {
    // The helper checks the numbers and feeds the sensor in one call; any outcome but Applied
    // becomes a script error. The frame afterwards lets the world act on the reading before the
    // next step.
    if (sl::ApplyMagnetStep(step, sl::Device::Shared().magnetometer, runner.world().time.unscaledTime) !=
        sl::ScriptStepOutcome::Applied)
        ScriptFail("\"magnet\" must be [x, y, z] with three finite numbers");
    runner.Frames(1);
}

void Attitude(const json& step, ScriptRunner& runner) {
    if (sl::ApplyAttitudeStep(step, sl::Device::Shared().attitude) != sl::ScriptStepOutcome::Applied)
        ScriptFail("\"attitude\" must be [pitch, yaw, roll] in degrees, three finite numbers");
    runner.Frames(1);
}

// =============================================================================================
// Reading, checking and writing
// =============================================================================================

void Get(const json& step, ScriptRunner& runner) {
    // Runs no frame, so it prints the state just as the previous step left it.
    runner.out() << ReadLine(step, runner, "get", runner.ReadValue(step, "get")).dump() << "\n";
}

// Reads the value once, so the value printed is the very one that was judged. The line is printed
// whether or not the check held, and an unmet one marks the session failed without throwing.
void Expect(const json& step, ScriptRunner& runner) {
    json v = runner.ReadValue(step, "expect");
    bool ok;
    if (step.contains("matches")) {
        // A value that is not a text is searched as an empty one, so that a bad pattern is still
        // reported as a script error. The is_string test below is then what makes the check fail,
        // because a pattern such as ".*" matches an empty text too.
        PatternSearch search = SearchPattern(StringArg(step, "matches"), v.is_string() ? v.get<std::string>() : "");
        if (!search.error.empty()) ScriptFail("\"matches\" " + search.error);
        ok = v.is_string() && search.found;
    } else if (step.contains("equals")) {
        ok = sl::ScriptValuesEqual(v, step["equals"]);
    } else {
        ScriptFail("expect needs \"equals\" or \"matches\"");
    }
    json line = ReadLine(step, runner, "expect", v);
    line["ok"] = ok;
    if (!ok) {
        line["expected"] = step.contains("equals") ? step["equals"] : step["matches"];
        runner.MarkFailed();
    }
    runner.out() << line.dump() << "\n";
}

void Set(const json& step, ScriptRunner& runner) {
    // The reference is not followed here: in this step "field" names the field to write on the
    // object itself.
    sl::GameObject* go = runner.Target(step, "set", false);
    std::string field = StringArg(step, "field");
    if (!step.contains("value")) ScriptFail("set needs \"value\"");
    // Lets SetField turn a path given as the value into an object, for fields that refer to one. A
    // value that is not a string, or a path that leads nowhere, gives null. No frame follows the
    // write, so the world first acts on it in a later step.
    auto resolve = [](const json& path) -> sl::GameObject* {
        return path.is_string() ? sl::ResolvePath(path.get<std::string>()).object : nullptr;
    };
    sl::FieldWriteResult r = sl::SetField(go, field, step["value"], resolve);
    if (!r.ok) ScriptFail("cannot set \"" + field + "\" of \"" + step["set"].get<std::string>() + "\": " + r.error);
}

void Seed(const json& step, ScriptRunner&) {
    const json& v = step["seed"];
    // The range is that of the 32-bit state, so the cast below loses nothing. A number written as
    // 5.0 is refused, being a floating-point value in JSON terms, and one too large for a long
    // long wraps to a negative and is refused as well.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 0xFFFFFFFFll)
        ScriptFail("\"seed\" must be a whole number from 0 to 4294967295");
    sl::Random::Shared().InitState(static_cast<std::uint32_t>(v.get<long long>()));
}

void Dump(const json&, ScriptRunner& runner) { runner.out() << sl::DumpScenes().dump() << "\n"; }

// =============================================================================================
// Window sizes, audits and the tour of the screens
// =============================================================================================

std::pair<int, int> SizeArg(const json& v, const char* what) {
    // Both entries are known to be integers before they are compared with the limits, and the
    // limits make the conversion to int exact.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() || v[0] < 64 ||
        v[1] < 64 || v[0] > 16384 || v[1] > 16384)
        ScriptFail(std::string(what) + " must be [width, height] in whole pixels from 64 to 16384");
    return {v[0].get<int>(), v[1].get<int>()};
}

// The window (or, headless, the world's screen) takes the size; a couple of frames lay it out.
void ApplyScreenSize(ScriptRunner& runner, std::pair<int, int> size) {
    // The window, if there is one, is resized first, and a refusal stops the step before the
    // world's screen is touched.
    if (WindowCapture* window = runner.world().services().Find<WindowCapture>()) {
        if (!window->Resize(size.first, size.second))
            ScriptFail("the window could not take the size " + std::to_string(size.first) + "x" +
                       std::to_string(size.second));
    }
    // Set with or without a window, because RunAudit measures the layout against these two
    // numbers. The frames come after the change so that an audit or screenshot that follows sees
    // the new layout.
    runner.world().screen.width = size.first;
    runner.world().screen.height = size.second;
    runner.Frames(3);
}

void ScreenSize(const json& step, ScriptRunner& runner) {
    ApplyScreenSize(runner, SizeArg(step["screen"], "\"screen\""));
}

// Runs one audit; each problem is a JSON line, and any problem fails the session. `where` names
// the tour stop and size, when there is one.
void RunAudit(const std::string& which, ScriptRunner& runner, const json& where) {
    // Problems are gathered first and printed as part of one line, which appears for a clean
    // result as well, with "ok" true and no "problems" key.
    json problems = json::array();
    if (which == "layout") {
        for (const sl::LayoutProblem& p : sl::AuditLayout(runner.world().screen.width, runner.world().screen.height)) {
            json line{{"problem", p.kind}, {"path", p.path}, {"detail", p.detail}};
            if (!p.other.empty()) line["other"] = p.other;
            problems.push_back(line);
        }
    } else if (which == "wiring") {
        for (const sl::WiringProblem& p : sl::AuditWiring(OptionalReferences()))
            problems.push_back({{"problem", "empty reference"}, {"path", p.path}, {"field", p.field}});
    } else {
        // ScriptFail does not return, so an unknown audit name never reaches the report below.
        ScriptFail("\"audit\" must be \"layout\" or \"wiring\"");
    }
    json line{{"step", runner.stepIndex()}, {"audit", which}, {"ok", problems.empty()}};
    // A plain audit step passes a null `where` and gets no "at"; a tour stop passes its name and
    // size.
    if (!where.is_null()) line["at"] = where;
    if (!problems.empty()) {
        line["problems"] = problems;
        runner.MarkFailed();
    }
    runner.out() << line.dump() << "\n";
}

void Audit(const json& step, ScriptRunner& runner) { RunAudit(StringArg(step, "audit"), runner, json()); }

void TourSettings(const json& step, ScriptRunner& runner) {
    const json& t = step["tour"];
    if (!t.is_object()) ScriptFail("\"tour\" must be {\"sizes\": [[w, h], ...], \"shots\": FOLDER}");
    // Built on the side and moved in at the end, so the runner's tour changes only once every part
    // has been accepted. It replaces the earlier tour as a whole: a new one without "shots" turns
    // screenshots off, and one without "sizes" makes later stops fail.
    ScriptRunner::Tour tour;
    if (t.contains("sizes")) {
        if (!t["sizes"].is_array() || t["sizes"].empty()) ScriptFail("\"sizes\" must be a list of [width, height]");
        for (const json& s : t["sizes"]) tour.sizes.push_back(SizeArg(s, "a tour size"));
    }
    // A null "shots" counts the same as leaving it out.
    if (t.contains("shots") && !t["shots"].is_null()) {
        if (!t["shots"].is_string()) ScriptFail("\"shots\" must be a folder name");
        tour.shots = t["shots"].get<std::string>();
    }
    runner.tour() = std::move(tour);
}

// A stop of the tour: at each size, the layout audit, and a screenshot when the tour takes them;
// the first size is back in force after it.
void TourStop(const json& step, ScriptRunner& runner) {
    const std::string name = StringArg(step, "stop");
    const ScriptRunner::Tour& tour = runner.tour();
    if (tour.sizes.empty()) ScriptFail("a stop needs a tour with sizes first ({\"tour\": {\"sizes\": ...}})");
    // Layout problems at one size do not end the stop, so the remaining sizes are still looked at
    // and reported. A window that refuses a size, or a screenshot that cannot be saved, does end
    // it, as a script error.
    for (const auto& size : tour.sizes) {
        ApplyScreenSize(runner, size);
        const std::string label = std::to_string(size.first) + "x" + std::to_string(size.second);
        RunAudit("layout", runner, json{{"stop", name}, {"size", label}});
        // Without a window no picture is taken and nothing is printed about it; the audits run all
        // the same.
        if (!tour.shots.empty())
            if (WindowCapture* window = runner.world().services().Find<WindowCapture>()) {
                // With shots "out", stop "menu" and size 1280 by 720, the file is
                // out/menu-1280x720.png. The size in the name keeps the pictures of one stop
                // apart.
                const std::string error = window->SaveNextFrame(tour.shots + "/" + name + "-" + label + ".png", runner);
                if (!error.empty()) ScriptFail(error);
            }
    }
    // With a single size that size is still in force, so the extra frames of another resize are
    // spared.
    if (tour.sizes.size() > 1) ApplyScreenSize(runner, tour.sizes.front());
}

void Screenshot(const json& step, ScriptRunner& runner) {
    std::string path = StringArg(step, "screenshot");
    if (path.empty()) ScriptFail("\"screenshot\" must be a file name");
    WindowCapture* window = runner.world().services().Find<WindowCapture>();
    // Having no window is not an error: the step prints a note and the script goes on, so one
    // script can serve both windowed and headless runs.
    if (!window) {
        runner.out() << json{{"step", runner.stepIndex()},
                             {"screenshot", step["screenshot"]},
                             {"note", "headless: there is no window to capture"}}
                            .dump()
                     << "\n";
        return;
    }
    // The runner is handed over along with the path. An empty string means the picture was saved;
    // any other text is the reason it was not.
    std::string error = window->SaveNextFrame(path, runner);
    if (!error.empty()) ScriptFail(error);
    runner.out() << json{{"screenshot", path}, {"saved", true}}.dump() << "\n";
}

// =============================================================================================
// The table, in the order --help lists the steps
// =============================================================================================

const std::array kSteps{
    ScriptStep{"load", "additive", R"({"load": SCENE, "additive": BOOL})",
               "load a scene (a script not starting with load starts at the first scene)", Load},
    ScriptStep{"frames", "dt", R"({"frames": N, "dt": S})", "step N frames (of 1/60 s unless dt is given)", StepFrames},
    ScriptStep{"seconds", "", R"({"seconds": S})", "step frames for S seconds", StepSeconds},
    ScriptStep{"realtime", "", R"({"realtime": S})",
               "in a window, run S seconds of the wall clock at the window's frame rate (headless: as seconds)",
               StepRealtime},
    ScriptStep{"wait_until", "prop field equals timeout",
               R"({"wait_until": PATH, "prop": P, "equals": V, "timeout": S})",
               "step until the value holds (also with \"field\");\nit fails once S seconds (default 10) passed in the "
               "world and on the clock",
               WaitUntil},
    ScriptStep{"tap", "field", R"({"tap": PATH})", "pointer down and up on the object", Tap},
    ScriptStep{"drag", "field to seconds", R"({"drag": PATH, "to": PATH|[x,y], "seconds": S})",
               "press on the object, move to the target over S seconds (default 0.3), release", Drag},
    ScriptStep{"pointer", "down", R"({"pointer": [x, y], "down": BOOL})", "move, press or release the pointer",
               Pointer},
    ScriptStep{"key", "", R"({"key": NAME})", "key down this frame, up the next (\"Escape\" is the back key)", Key},
    ScriptStep{"pinch", "", R"({"pinch": RATIO})", "a two-finger pinch this frame", Pinch},
    ScriptStep{"touches", "to seconds", R"({"touches": [[x,y],[x,y]], "to": [[x,y],[x,y]], "seconds": S})",
               "fingers down at the points, moved to \"to\" over S seconds (default 0.3), lifted", Touches},
    ScriptStep{"type", "field text", R"({"type": PATH, "text": S})", "focus an input field and type", Type},
    ScriptStep{"choose", "field option", R"({"choose": PATH, "option": N})", "pick entry N of a drop-down list",
               Choose},
    ScriptStep{"card", "status position rotation",
               R"({"card": NAME, "status": S, "position": [x,y,z], "rotation": [x,y,z]})",
               "drive the simulated tracking kit", Card},
    ScriptStep{"magnet", "", R"({"magnet": [x, y, z]})", "feed the magnetometer", Magnet},
    ScriptStep{"attitude", "", R"({"attitude": [pitch, yaw, roll]})",
               "turn the head (degrees; pitch down, yaw right) as a gyroscope would", Attitude},
    ScriptStep{"get", "prop field", R"({"get": PATH, "prop": P})", "print the value as one JSON line", Get},
    ScriptStep{"expect", "prop field equals matches", R"({"expect": PATH, "prop": P, "equals": V})",
               "... and fail when it differs (\"matches\": REGEX for texts)", Expect},
    ScriptStep{"set", "field value", R"({"set": PATH, "field": "Comp.field", "value": V})",
               "write an inspectable field (a refused or unknown field is a script error)", Set},
    ScriptStep{"screenshot", "", R"({"screenshot": FILE})", "save the window (a note when headless)", Screenshot},
    ScriptStep{"seed", "", R"({"seed": N})", "seed the random source, so what is drawn next repeats", Seed},
    ScriptStep{"dump", "", R"({"dump": true})", "print every loaded scene", Dump},
    ScriptStep{"screen", "", R"({"screen": [w, h]})", "give the window (headless: the screen) this size", ScreenSize},
    ScriptStep{"audit", "", R"({"audit": "layout"|"wiring"})",
               "fail on controls off-screen or overlapping and texts too big for their\nrectangles (layout), or on "
               "scene references left empty (wiring)",
               Audit},
    ScriptStep{"tour", "", R"({"tour": {"sizes": [[w,h],..], "shots": DIR}})",
               "the sizes each stop is looked at in, and where its screenshots go", TourSettings},
    ScriptStep{"stop", "", R"({"stop": NAME})", "at each tour size: the layout audit and a screenshot DIR/NAME-WxH.png",
               TourStop},
};

// Tells whether `key` is one of the space-separated words in the row's parameters. Whole words are
// compared: for "to seconds", both "to" and "seconds" are found but "second" is not. An empty list
// takes nothing.
bool Takes(const ScriptStep& row, std::string_view key) {
    std::string_view list = row.parameters;
    while (!list.empty()) {
        const std::size_t space = list.find(' ');
        if (list.substr(0, space) == key) return true;
        if (space == std::string_view::npos) break;
        list.remove_prefix(space + 1);
    }
    return false;
}

} // namespace

// The span only views the table, which lives as long as the program, so callers may keep pointers
// to its rows.
std::span<const ScriptStep> ScriptSteps() { return kSteps; }

// Finds the row a step belongs to, or returns null and fills `error`. A key can be a step in one
// place and a parameter in another: {"drag": ..., "to": ..., "seconds": 1} matches both the drag
// and the seconds rows. The row that accepts the other matching keys as parameters wins; drag
// lists "seconds", while seconds lists nothing, so it is a drag. Only step keys are weighed here,
// not the other keys of the step.
const ScriptStep* FindScriptStep(const json& step, std::string& error) {
    std::array<const ScriptStep*, kSteps.size()> present{};
    std::size_t count = 0;
    for (const ScriptStep& row : kSteps)
        if (step.contains(row.key)) present[count++] = &row;
    if (count == 0) {
        std::string shown = step.dump();
        // Keeps the message readable when the step carries a large value.
        if (shown.size() > 200) shown = shown.substr(0, 200) + "...";
        error = "unknown step " + shown;
        return nullptr;
    }
    // A step with one matching key passes on the first try, as there is nothing else to accept.
    // Rows are tried in table order.
    for (std::size_t i = 0; i < count; ++i) {
        bool takesTheOthers = true;
        for (std::size_t j = 0; j < count; ++j)
            if (j != i && !Takes(*present[i], present[j]->key)) takesTheOthers = false;
        if (takesTheOthers) return present[i];
    }
    // At least two rows matched by this point, since a lone match has already been returned, so
    // present[1] is set. With more than two, the first two in table order are named.
    error = "the step names more than one step (\"" + std::string(present[0]->key) + "\" and \"" +
            std::string(present[1]->key) + "\")";
    return nullptr;
}

} // namespace starlume
