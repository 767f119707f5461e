#include "catalogue/LoadProblem.h"

namespace starlume {

std::string Describe(const LoadProblem& problem) {
    std::string line = problem.file;
    if (!problem.body.empty()) line += ": " + problem.body;
    if (!problem.field.empty()) line += ": " + problem.field;
    line += ": " + problem.message;
    return line;
}

} // namespace starlume
