#include "scenes/kit/SceneValues.h"

#include <array>

#include "catalogue/JsonFile.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"

namespace starlume::kit {

std::vector<LoadProblem> ReadSceneValues(const std::filesystem::path& assetsFolder, const std::string& file,
                                         const std::function<void(FieldReader&)>& read) {
    std::vector<LoadProblem> problems;
    JsonFileResult json = ReadJsonFile(assetsFolder / file);
    if (!json.document) {
        problems.push_back({file, "", "", json.error});
        return problems;
    }
    if (!json.document->is_object()) {
        problems.push_back({file, "", "", "expected an object"});
        return problems;
    }
    ProblemSink sink(file, "", problems);
    FieldReader in(*json.document, sink);
    read(in);
    in.ReportUnknownFields();
    return problems;
}

void LogSceneProblems(const std::vector<LoadProblem>& problems) {
    for (const LoadProblem& p : problems) sl::log::Warn("scene values: {}", Describe(p));
}

void ReadColor(FieldReader& in, std::string_view field, sl::Color& out) {
    std::array<float, 4> rgba{out.r, out.g, out.b, out.a};
    in.Numbers(field, rgba);
    out = sl::Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

void ReadVector(FieldReader& in, std::string_view field, sl::Vector3& out) {
    Vector3 v{out.x, out.y, out.z};
    in.Vector(field, v);
    out = sl::Vector3{v.x, v.y, v.z};
}

std::filesystem::path PackagedAssetsFolder() { return sl::Folders::AssetsFolder(); }

} // namespace starlume::kit
