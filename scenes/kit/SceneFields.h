#pragma once
// A scene's per-object values written through the fields scripts read and write (SL_FIELDS):
// the "fields" section of the scene's file in the packaged assets' scenes/ folder maps an object's
// path in the scene to the fields to write on it,
//
//     "fields": {
//         "CamController": {"CamController.flySpeed": 2, "CamController.planets": ["Solar System/Mercury"]},
//         "Solar System/Earth": {"Transform.localPosition": [23, 0, 0]}
//     }
//
// and references are written as paths in the same scene. Every write is checked as it is made: an
// object that is missing, a field that is not there or a value that the field refuses is a load
// problem, logged with the file, the object and the field; the other writes still happen.
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/LoadProblem.h"

namespace sl {
class Scene;
}

namespace starlume::kit {

// Writes the "fields" section of `file` (relative to `assetsFolder`) into `scene`; returns the
// problems, none when every write held. A file without the section writes nothing.
std::vector<LoadProblem> WriteSceneFields(sl::Scene& scene, const std::filesystem::path& assetsFolder,
                                          const std::string& file);

// The builders' form: the packaged assets' file, problems logged.
void ApplySceneFields(sl::Scene& scene, const std::string& file);

} // namespace starlume::kit
