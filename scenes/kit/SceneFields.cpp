#include "scenes/kit/SceneFields.h"

#include "catalogue/JsonFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fields/FieldQuery.h"
#include "scenes/kit/SceneValues.h"

namespace starlume::kit {

std::vector<LoadProblem> WriteSceneFields(sl::Scene& scene, const std::filesystem::path& assetsFolder,
                                          const std::string& file) {
    std::vector<LoadProblem> problems;
    JsonFileResult json = ReadJsonFile(assetsFolder / file);
    if (!json.document) {
        problems.push_back({file, "", "", json.error});
        return problems;
    }
    if (!json.document->is_object() || !json.document->contains("fields")) return problems;
    const nlohmann::json& fields = (*json.document)["fields"];
    if (!fields.is_object()) {
        problems.push_back({file, "", "fields", "expected an object"});
        return problems;
    }
    const sl::ObjectResolver resolve = [&scene](const nlohmann::json& path) -> sl::GameObject* {
        return path.is_string() ? scene.Find(path.get<std::string>()) : nullptr;
    };
    for (const auto& [path, writes] : fields.items()) {
        sl::GameObject* target = scene.Find(path);
        if (!target) {
            problems.push_back({file, path, "fields", "no object at this path"});
            continue;
        }
        if (!writes.is_object()) {
            problems.push_back({file, path, "fields", "expected an object of fields"});
            continue;
        }
        for (const auto& [field, value] : writes.items()) {
            const sl::FieldWriteResult written = sl::SetField(target, field, value, resolve);
            if (!written.ok) problems.push_back({file, path, field, written.error});
        }
    }
    return problems;
}

void ApplySceneFields(sl::Scene& scene, const std::string& file) {
    LogSceneProblems(WriteSceneFields(scene, PackagedAssetsFolder(), file));
}

} // namespace starlume::kit
