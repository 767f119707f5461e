#pragma once
// Description lists of the explorer scenes and the parallel planet lists of the quiz games.
#include <array>
#include <string>
#include <vector>

namespace starlume {

struct Data_Moons {
    struct MoonData {
        std::string name;
        std::string description;
    };
    std::vector<MoonData> moons;
};

struct Data_Satellites {
    struct SatelliteData {
        std::string name;
        std::array<float, 3> dimensions{}; // metres: width, depth, height
        float diameter = 0;
        std::string description;
    };
    std::vector<SatelliteData> satellites;
};

struct Data_Stars {
    struct StarData {
        std::string name;
        std::string classification;
        std::string description;
    };
    std::vector<StarData> stars;
};

struct Data_Asteroids {
    struct AsteroidData {
        std::string name;
        std::string classification;
        std::string description;
    };
    std::vector<AsteroidData> asteroids;
};

// Seven lists indexed by the same planet number (0 = Mercury ... 7 = Neptune); all of equal
// length. Images and clips are asset names.
struct Planets {
    std::vector<std::string> planetNames;
    std::vector<std::string> planetImagesMiddle;
    std::vector<std::string> planetNamesVO;
    std::vector<std::string> planetImagesBottom;
    std::vector<std::string> planetGlowBlue;
    std::vector<std::string> planetGlowRed;
    std::vector<std::string> planetGlowGreen;
};

} // namespace starlume

namespace starlume {

using MoonData = Data_Moons::MoonData;
using SatelliteData = Data_Satellites::SatelliteData;
using StarData = Data_Stars::StarData;
using AsteroidData = Data_Asteroids::AsteroidData;

} // namespace starlume
