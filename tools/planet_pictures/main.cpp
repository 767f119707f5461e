// starlume-planet-pictures: renders the quiz games' planet pictures from the application's own
// planet models, the planet lists' names, into OUT/sprites/planets/: NAME_middle.png (the games'
// big picture), NAME_bottom.png (Match Order's slot picture) and the three glow rings.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/frontend/ImageFiles.h"
#include "catalogue/BodyCatalogue.h"
#include "engine/services/Folders.h"
#include "tools/planet_pictures/GlowRings.h"
#include "tools/planet_pictures/PlanetStudio.h"

namespace fs = std::filesystem;
using namespace starlume;

namespace {

// The planets' haze, as the menu scene's values give it to the card models.
void ReadHaze(const fs::path& assets, pictures::PlanetLook& look) {
    // Whatever is missing or has the wrong shape leaves the look as it was, so without usable
    // values the planet keeps the default clear haze at scale 1.
    std::ifstream in(assets / "scenes" / "main-menu.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of
    // ending the run.
    const auto values = nlohmann::json::parse(in, nullptr, false);
    if (values.is_discarded() || !values.contains("atmosphere")) return;
    const auto& haze = values["atmosphere"];
    // Exactly four entries are accepted, taken in the order red, green, blue, alpha.
    if (haze.contains("color") && haze["color"].is_array() && haze["color"].size() == 4)
        look.haze = {haze["color"][0].get<float>(), haze["color"][1].get<float>(), haze["color"][2].get<float>(),
                     haze["color"][3].get<float>()};
    if (haze.contains("scale") && haze["scale"].is_number()) look.hazeScale = haze["scale"].get<float>();
}

// Reports a failure and returns it rather than stopping, so the caller can go on with the other
// pictures.
bool Write(const fs::path& file, const frontend::Pixels& pixels) {
    std::string error;
    if (frontend::WritePng(file, pixels, error)) return true;
    std::cerr << "starlume-planet-pictures: " << file.string() << ": " << error << "\n";
    return false;
}

} // namespace

// Checks the arguments, the planet lists and the window first, each failure ending the run before
// any picture is written. Then it draws every listed planet with the same studio: the large
// picture is rendered once, the smaller one is made from it and the glows are computed separately.
int main(int argc, char** argv) {
    CLI::App app{"Renders the quiz games' planet pictures from the planet models."};
    std::string assets, out;
    int size = 512;
    app.add_option("--assets", assets, "Packaged assets folder")->required();
    app.add_option("--out", out, "Folder the pictures go to (sprites/planets/ below it)")->required();
    // The lower bound also keeps size / 2, used for the smaller pictures, at 32 or more.
    app.add_option("--size", size, "Width and height of the big pictures")->check(CLI::Range(64, 2048));
    // Returns from main by itself after --help or a bad argument.
    CLI11_PARSE(app, argc, argv);

    sl::Folders::SetAssetsFolder(assets);
    const BodyCatalogue catalogue = BodyCatalogue::Load(assets);
    const auto lists = catalogue.PlanetLists();
    if (!lists) {
        std::cerr << "starlume-planet-pictures: the planet lists are missing from " << assets << "\n";
        return 1;
    }
    std::string error;
    auto studio = pictures::PlanetStudio::Open(size, error);
    if (!studio) {
        std::cerr << "starlume-planet-pictures: no offscreen window: " << error << "\n";
        return 1;
    }
    const fs::path folder = fs::path(out) / "sprites" / "planets";
    // Folders that already exist are fine; a failure to create one throws.
    fs::create_directories(folder);
    // Matched by index with glowNames below, so the two arrays must keep the same order and
    // length.
    const sl::Color glows[] = {{0.35f, 0.65f, 1, 0.9f}, {1, 0.3f, 0.25f, 0.9f}, {0.35f, 1, 0.5f, 0.9f}};
    const char* glowNames[] = {"_glow_blue", "_glow_red", "_glow_green"};
    bool ok = true;
    for (const std::string& name : lists->planetNames) {
        pictures::PlanetLook look;
        look.name = name;
        look.rings = name == "Saturn";
        // The scene file holds one set of haze values, so each planet gets the same ones.
        ReadHaze(assets, look);
        // A planet without matching facts keeps a tilt of 0; if several entries match, the last
        // one counts.
        for (const auto& facts : catalogue.PlanetFacts())
            if (facts->objectName == name) look.tilt = facts->axalTilt;
        const frontend::Pixels picture = studio->Render(look);
        // The call stands on the right of &=, so it runs even after an earlier failure. One failed
        // file doesn't hold back the rest, but the exit code becomes 1.
        ok &= Write(folder / (name + "_middle.png"), picture);
        // With the default size of 512 this is a 256 pixel picture, each pixel averaged from a 2
        // by 2 box.
        ok &= Write(folder / (name + "_bottom.png"), pictures::Downscaled(picture, size / 2));
        // The glows have the same size as the slot picture, so the two line up when laid over each
        // other.
        for (int g = 0; g < 3; ++g)
            ok &= Write(folder / (name + glowNames[g] + ".png"), pictures::GlowRing(size / 2, glows[g]));
    }
    std::cout << "starlume-planet-pictures: " << lists->planetNames.size() << " planets drawn into " << folder.string()
              << "\n";
    return ok ? 0 : 1;
}
