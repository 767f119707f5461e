#pragma once
// Runs a scripted session through the real executable, headless, in a data folder of its own, and
// returns its exit status with everything it printed. The including test defines STARLUME_BINARY.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace starlume::testing {

struct SessionResult {
    int code;
    std::string output;
};

// `extraArguments` go on the command line as they are (quoted by the caller where needed).
inline SessionResult RunHeadlessScript(const std::string& script, const std::string& label,
                                       const std::string& extraArguments = "") {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("starlume_" + label + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.json") << script;
    std::string cmd = std::string(STARLUME_BINARY) + " --headless --data '" + (dir / "data").string() + "' --script '" +
                      (dir / "script.json").string() + "' " + extraArguments + " > '" + (dir / "out.txt").string() +
                      "' 2>&1";
    int status = std::system(cmd.c_str());
    std::stringstream out;
    out << std::ifstream(dir / "out.txt").rdbuf();
    fs::remove_all(dir);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.str()};
}

} // namespace starlume::testing
