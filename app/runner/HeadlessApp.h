#pragma once
// The application without a window: the program's world with every scene registered, run by a
// script, or paced in real time on its first scene until asked to stop.
#include <iosfwd>
#include <string>

namespace sl {
class World;
}

namespace starlume {

struct HeadlessOptions {
    std::string dataDir; // writable data folder; empty = the user's data folder
    std::string assetsDir; // packaged assets; empty = the built-in default
    std::string scriptPath; // run this scripted session
    bool dumpScene = false; // print every loaded scene at the end
    double seconds = 0; // without a script: run this long (0 = until interrupted)
};

// Runs the world the program made (with its services installed) without a window.
int RunHeadless(sl::World& world, const HeadlessOptions& options, std::ostream& out, std::ostream& err);

} // namespace starlume
