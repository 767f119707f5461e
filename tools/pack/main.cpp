// starlume-pack: builds content packs and their catalogue entries from pack definitions.
//
//   starlume-pack --out DIR assets/packs/comets.json assets/packs/galaxies.json
//
// writes DIR/<key>.zip (the pack), DIR/<key>.jpg (its picture) and DIR/<key>.entry.json (size,
// version and SHA-256); publish them with
//   starlume-server admin --data SERVER_DATA publish --category <key> --file DIR/<key>.zip
//       --version N --thumbnail DIR/<key>.jpg
#include <iostream>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/pack/PackBuilder.h"

int main(int argc, char** argv) {
    CLI::App app{"Builds Starlume content packs from their definitions"};
    std::vector<std::filesystem::path> definitions;
    std::filesystem::path out;
    starlume::packtool::Sources sources{"/usr/share/stellarium", "", ""};
    app.add_option("definitions", definitions, "Pack definitions (JSON)")->required()->check(CLI::ExistingFile);
    app.add_option("--out", out, "Folder the packs are written to")->required();
    app.add_option("--stellarium", sources.stellarium, "Where stellarium-data is installed");
    app.add_option("--narration", sources.narration, "The build's spoken narrations (generated/narration)");
    app.add_option("--assets", sources.assets, "The assets folder");
    CLI11_PARSE(app, argc, argv);
    int failed = 0;
    for (const auto& definition : definitions) {
        starlume::packtool::BuiltPack built;
        std::string error;
        if (!starlume::packtool::BuildPack(definition, sources, out, built, error)) {
            std::cerr << "starlume-pack: " << definition.string() << ": " << error << "\n";
            ++failed;
            continue;
        }
        std::cout << "pack " << built.key << ": " << built.archive.string() << "\n";
    }
    return failed == 0 ? 0 : 1;
}
