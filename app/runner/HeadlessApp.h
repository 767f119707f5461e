#pragma once
// The application without a window: a world with every scene registered, run by a script, or
// paced in real time on its first scene until asked to stop.
#include <iosfwd>
#include <string>

namespace starlume {

struct HeadlessOptions {
    std::string dataDir;     // writable data folder; empty = the user's data folder
    std::string assetsDir;   // packaged assets; empty = the built-in default
    std::string scriptPath;  // run this scripted session
    bool dumpScene = false;  // print every loaded scene at the end
    double seconds = 0;      // without a script: run this long (0 = until interrupted)
};

// Adds the {"card": ...} script step, which drives the simulated tracking kit.
void RegisterCardStep();

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

} // namespace starlume
