// starlume: the desktop application. Until the window lands it runs headless.
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/runner/HeadlessApp.h"
#include "app/runner/ScriptRunner.h"
#include "engine/services/Folders.h"

int main(int argc, char** argv) {
    CLI::App app{"Starlume: astronomy with printed cards, explorer scenes and quiz games."};
    starlume::HeadlessOptions options;
    bool headless = false;
    app.add_flag("--headless", headless, "Run the world without a window");
    app.add_option("--data", options.dataDir, "Writable data folder (default: the user's data folder)");
    app.add_option("--assets", options.assetsDir, "Packaged assets folder (default: the installed assets)");
    app.add_option("--script", options.scriptPath, "Run a scripted session (a JSON array of steps) and exit");
    app.add_flag("--dump-scene", options.dumpScene, "Print every loaded scene with its objects, components and fields");
    app.add_option("--seconds", options.seconds, "Without a script: stop after this many seconds (default: run until Ctrl+C)");
    app.footer(starlume::RunnerHelp());
    CLI11_PARSE(app, argc, argv);

    if (!options.dataDir.empty()) sl::Folders::SetDataFolder(options.dataDir);
    if (!options.assetsDir.empty()) sl::Folders::SetAssetsFolder(options.assetsDir);
    if (!headless && options.scriptPath.empty())
        std::cout << "starlume: the desktop window is not built yet, so this runs headless.\n";
    return starlume::RunHeadless(options, std::cout, std::cerr);
}
