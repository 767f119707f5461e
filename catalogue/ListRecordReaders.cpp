#include "catalogue/RecordReaders.h"

namespace starlume {

void ReadMoonList(FieldReader& in, Data_Moons& out) {
    in.ObjectList("moons", out.moons, [](FieldReader& element, Data_Moons::MoonData& moon) {
        element.Text("name", moon.name);
        element.Text("description", moon.description);
    });
}

void ReadSatelliteList(FieldReader& in, Data_Satellites& out) {
    in.ObjectList("satellites", out.satellites, [](FieldReader& element, Data_Satellites::SatelliteData& probe) {
        element.Text("name", probe.name);
        element.NumberTriple("dimensions", probe.dimensions);
        element.Number("diameter", probe.diameter);
        element.Text("description", probe.description);
    });
}

void ReadStarList(FieldReader& in, Data_Stars& out) {
    in.ObjectList("stars", out.stars, [](FieldReader& element, Data_Stars::StarData& star) {
        element.Text("name", star.name);
        element.Text("classification", star.classification);
        element.Text("description", star.description);
    });
}

void ReadAsteroidList(FieldReader& in, Data_Asteroids& out) {
    in.ObjectList("asteroids", out.asteroids, [](FieldReader& element, Data_Asteroids::AsteroidData& asteroid) {
        element.Text("name", asteroid.name);
        element.Text("classification", asteroid.classification);
        element.Text("description", asteroid.description);
    });
}

// The quiz games use one planet number as the index into all seven lists.
void ReadPlanetLists(FieldReader& in, Planets& out) {
    const std::pair<const char*, std::vector<std::string>*> lists[] = {
        {"planetNames", &out.planetNames},         {"planetImagesMiddle", &out.planetImagesMiddle},
        {"planetNamesVO", &out.planetNamesVO},     {"planetImagesBottom", &out.planetImagesBottom},
        {"planetGlowBlue", &out.planetGlowBlue},   {"planetGlowRed", &out.planetGlowRed},
        {"planetGlowGreen", &out.planetGlowGreen},
    };
    for (const auto& [field, list] : lists) in.TextList(field, *list);
    for (const auto& [field, list] : lists)
        if (list->size() != out.planetNames.size())
            in.Report(field,
                      "must have as many entries as planetNames (" + std::to_string(out.planetNames.size()) + ")");
}

} // namespace starlume
