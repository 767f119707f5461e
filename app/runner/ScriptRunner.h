#pragma once
// Scripted sessions: the application's automation contract. A script is a JSON array of steps run
// in order against the live world; the steps are the rows of one table (ScriptSteps.h), which also
// writes their part of --help. Exit codes: 0 when every expectation held, 1 when one failed, 2 for
// a script error (the message names the step).
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace sl {
class GameObject;
class World;
} // namespace sl

namespace starlume {

// Thrown by step handlers for a malformed or impossible step (exit code 2).
struct ScriptError {
    std::string message;
};

class ScriptRunner {
public:
    ScriptRunner(std::ostream& out, std::ostream& err);

    int Run(const nlohmann::json& script);
    int RunFile(const std::string& path);

    // --- what steps use ------------------------------------------------------------------------
    sl::World& world();
    // Steps `count` frames of `dt` seconds (stopping early when the world asked to quit).
    void Frames(int count, float dt = 1.f / 60.f);
    std::ostream& out() { return out_; }
    // The index of the step being run, for the lines steps print.
    std::size_t stepIndex() const { return stepIndex_; }
    // An expectation did not hold: the session ends with exit code 1.
    void MarkFailed() { failed_ = true; }

    // A tour of the screens: the window sizes each stop is looked at in, and the folder its
    // screenshots go to (none: no screenshots).
    struct Tour {
        std::vector<std::pair<int, int>> sizes;
        std::string shots;
    };
    Tour& tour() { return tour_; }

    // The object at the path in step[pathKey]; for actions, "field" moves to what that reference
    // field points at.
    sl::GameObject* Target(const nlohmann::json& step, const std::string& pathKey, bool followField = true);
    // The value a get, expect or wait_until step reads: a prop, a field, or a prop of what a field
    // refers to, of the object (or scene) at step[pathKey].
    nlohmann::json ReadValue(const nlohmann::json& step, const std::string& pathKey);

private:
    void RunStep(const nlohmann::json& step);

    std::ostream& out_;
    std::ostream& err_;
    bool failed_ = false;
    std::size_t stepIndex_ = 0;
    Tour tour_;
};

// Reading step arguments; each throws ScriptError with a message that names the key.
[[noreturn]] void ScriptFail(const std::string& message);
std::string StringArg(const nlohmann::json& step, const char* key);
double NumberArg(const nlohmann::json& step, const char* key, double fallback);
// The same, refused unless it lies from `low` to `high`: frame counts, times and ratios become
// integers and clock durations, which out-of-range numbers would overflow.
double NumberIn(const nlohmann::json& step, const char* key, double fallback, double low, double high);
long long WholeNumberIn(const nlohmann::json& step, const char* key, long long low, long long high);

// What a script may be: at most this large on disk, and nested at most this deep.
inline constexpr std::uint64_t kMaxScriptBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxScriptNesting = 32;

// The step format, for --help.
const std::string& RunnerHelp();

} // namespace starlume
