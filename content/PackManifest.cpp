#include "content/PackManifest.h"

#include <set>

#include <nlohmann/json.hpp>

namespace starlume::packs {
namespace {

using Json = nlohmann::json;

template <std::size_t N> bool ReadFloats(const Json& object, const char* key, std::array<float, N>& into) {
    if (!object.contains(key)) return true;
    const Json& list = object[key];
    if (!list.is_array() || list.size() != N) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (!list[i].is_number()) return false;
        into[i] = list[i].get<float>();
    }
    return true;
}

bool ReadTransform(const Json& object, PackTransform& t) {
    return ReadFloats(object, "position", t.position) && ReadFloats(object, "rotation", t.rotation) &&
           ReadFloats(object, "scale", t.scale);
}

std::string Text(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

bool IsBuiltInMesh(std::string_view mesh) {
    for (std::string_view kind : {"sphere", "cube", "quad", "plane", "cylinder", "ring"})
        if (mesh == kind) return true;
    return false;
}

std::vector<std::string> PackManifest::EntriesNamed() const {
    std::vector<std::string> entries;
    for (const PackModel& model : models)
        for (const PackMesh& mesh : model.meshes) {
            if (!IsBuiltInMesh(mesh.mesh)) entries.push_back(mesh.mesh);
            if (!mesh.texture.empty()) entries.push_back(mesh.texture);
        }
    for (const PackClipEntry& clip : clips) entries.push_back(clip.file);
    return entries;
}

std::optional<PackManifest> ParsePackManifest(std::string_view text, std::string& error) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the manifest is not a JSON object";
        return std::nullopt;
    }
    PackManifest manifest;
    manifest.category = Text(root, "category");
    if (manifest.category.empty()) {
        error = "the manifest names no category";
        return std::nullopt;
    }
    std::set<std::string> modelNames, clipNames;
    if (root.contains("models")) {
        if (!root["models"].is_array()) {
            error = "\"models\" is not a list";
            return std::nullopt;
        }
        for (const Json& m : root["models"]) {
            PackModel model;
            if (!m.is_object() || (model.name = Text(m, "name")).empty()) {
                error = "a model has no name";
                return std::nullopt;
            }
            if (!modelNames.insert(model.name).second) {
                error = "two models are named \"" + model.name + "\"";
                return std::nullopt;
            }
            if (!ReadTransform(m, model.transform)) {
                error = "the transform of model \"" + model.name + "\" is not three numbers each";
                return std::nullopt;
            }
            const Json meshes = m.value("meshes", Json::array());
            if (!meshes.is_array() || meshes.empty()) {
                error = "model \"" + model.name + "\" has no meshes";
                return std::nullopt;
            }
            for (const Json& p : meshes) {
                PackMesh mesh;
                if (!p.is_object() || (mesh.mesh = Text(p, "mesh")).empty() || !ReadTransform(p, mesh.transform) ||
                    !ReadFloats(p, "color", mesh.color)) {
                    error = "a mesh of model \"" + model.name + "\" is incomplete";
                    return std::nullopt;
                }
                mesh.texture = Text(p, "texture");
                model.meshes.push_back(std::move(mesh));
            }
            manifest.models.push_back(std::move(model));
        }
    }
    if (root.contains("clips")) {
        if (!root["clips"].is_array()) {
            error = "\"clips\" is not a list";
            return std::nullopt;
        }
        for (const Json& c : root["clips"]) {
            PackClipEntry clip;
            if (!c.is_object() || (clip.name = Text(c, "name")).empty() || (clip.file = Text(c, "file")).empty()) {
                error = "a clip has no name or file";
                return std::nullopt;
            }
            if (!clipNames.insert(clip.name).second) {
                error = "two clips are named \"" + clip.name + "\"";
                return std::nullopt;
            }
            manifest.clips.push_back(std::move(clip));
        }
    }
    return manifest;
}

} // namespace starlume::packs
