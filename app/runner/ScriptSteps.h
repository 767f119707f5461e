#pragma once
// The steps of a scripted session, one row each: the key that names the step, the other keys it
// takes, how --help shows it, and what it does. Adding a step is adding a row (ScriptSteps.cpp).
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

namespace starlume {

class ScriptRunner;

struct ScriptStep {
    std::string_view key;
    // The other keys the step reads, separated by spaces (a step is named by its key even when it
    // also holds the key of another step among these, as a drag holds "seconds").
    std::string_view parameters;
    std::string_view usage; // the step as --help writes it
    std::string_view help; // what it does; "\n" starts a continuation line
    void (*run)(const nlohmann::json& step, ScriptRunner& runner);
};

std::span<const ScriptStep> ScriptSteps();

// The row of the step: the one whose key the step holds, or among several, the one that takes
// the others as parameters. Null when no row fits; `error` then says why.
const ScriptStep* FindScriptStep(const nlohmann::json& step, std::string& error);

} // namespace starlume
