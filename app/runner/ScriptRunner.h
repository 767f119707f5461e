#pragma once
// Scripted sessions: the application's automation contract. A script is a JSON array of steps run
// in order against the live world; see RunnerHelp() for the step format. Exit codes: 0 when every
// expectation held, 1 when one failed, 2 for a script error (the message names the step).
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace sl {
class GameObject;
}

namespace starlume {

// Thrown by step handlers for a malformed or impossible step (exit code 2).
struct ScriptError {
    std::string message;
};

class ScriptRunner {
public:
    ScriptRunner(std::ostream& out, std::ostream& err);

    // Steps that other subsystems provide ("card" drives the tracking kit, "magnet" the
    // magnetometer, "screenshot" the front end). A handler may throw ScriptError.
    using StepHandler = std::function<void(const nlohmann::json& step, ScriptRunner& runner)>;
    static void RegisterStep(const std::string& key, StepHandler handler);

    int Run(const nlohmann::json& script);
    int RunFile(const std::string& path);

    // Frame stepping used by steps and handlers.
    void Frames(int count, float dt = 1.f / 60.f);
    std::ostream& out() { return out_; }

private:
    void RunStep(std::size_t index, const nlohmann::json& step);
    nlohmann::json ReadValue(const nlohmann::json& step, const std::string& pathKey);
    sl::GameObject* Target(const nlohmann::json& step, const std::string& pathKey);

    std::ostream& out_;
    std::ostream& err_;
    bool failed_ = false;
    std::size_t stepIndex_ = 0;
};

// The step format, for --help.
const char* RunnerHelp();

} // namespace starlume
