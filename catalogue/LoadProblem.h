#pragma once
// A problem met while loading content: which file, which body and which field. The loader
// returns these as values; the caller decides how to log or show them.
#include <string>

namespace starlume {

struct LoadProblem {
    std::string file; // path relative to the assets folder
    std::string body; // the record's objectName (or list name); empty when unknown
    std::string field; // dotted path of the field, e.g. "parts[2].part"; empty for the file
    std::string message;
};

// One line for the log: "records/moons/io.json: Io: orbitalPeriod: expected a number".
std::string Describe(const LoadProblem& problem);

} // namespace starlume
