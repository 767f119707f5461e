#pragma once
// A scene's content values (looks, speeds, sizes, the bodies it lists) from its file in the
// packaged assets' scenes/ folder, as every content file is read: a file that is missing or
// malformed, or a field that is missing, mistyped or unknown, is a load problem logged with the
// file and the field, and a file with any problem is left out whole. The builder then builds with
// its values' neutral defaults; no content is compiled in.
//
//     struct Values { float sunScale = 1; };
//     const auto values = kit::LoadSceneValues<Values>("scenes/main-menu.json",
//         [](FieldReader& in, Values& v) { in.Number("sunScale", v.sunScale); });
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/FieldReader.h"
#include "catalogue/LoadProblem.h"
#include "engine/math/Vector.h"

namespace starlume::kit {

// Reads `file` (relative to the assets folder) through `read`; returns the problems, none when
// the values hold.
std::vector<LoadProblem> ReadSceneValues(const std::filesystem::path& assetsFolder, const std::string& file,
                                         const std::function<void(FieldReader&)>& read);

// Logs each problem of a scene's values.
void LogSceneProblems(const std::vector<LoadProblem>& problems);

// The builders' form: the values of `file` in the packaged assets, or Values{} when it has a
// problem (logged).
template <class Values, class Read> Values LoadSceneValues(const std::string& file, Read read);

// A colour as [r, g, b, a], each 0 to 1.
void ReadColor(FieldReader& in, std::string_view field, sl::Color& out);
// A vector as {"x": .., "y": .., "z": ..}.
void ReadVector(FieldReader& in, std::string_view field, sl::Vector3& out);

// The assets folder the builders read from.
std::filesystem::path PackagedAssetsFolder();

template <class Values, class Read> Values LoadSceneValues(const std::string& file, Read read) {
    Values values;
    const auto problems = ReadSceneValues(PackagedAssetsFolder(), file, [&](FieldReader& in) { read(in, values); });
    LogSceneProblems(problems);
    return problems.empty() ? values : Values{};
}

} // namespace starlume::kit
