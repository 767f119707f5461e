#include "tools/pack/PackBuilder.h"

#include <array>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <zip.h>

#include "protocol/Sha256.h"
#include "tools/pack/Thumbnail.h"

namespace starlume::packtool {
namespace {

using Json = nlohmann::json;

bool ReadFile(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

std::optional<std::filesystem::path> Resolve(const std::string& source, const Sources& sources) {
    auto after = [&](std::string_view prefix) { return source.substr(prefix.size()); };
    if (source.starts_with("stellarium:")) return sources.stellarium / after("stellarium:");
    if (source.starts_with("narration:")) return sources.narration / (after("narration:") + ".wav");
    if (source.starts_with("assets:")) return sources.assets / after("assets:");
    return std::nullopt;
}

// The centre and largest extent of an OBJ's vertices.
bool ObjBounds(const std::string& text, std::array<float, 3>& centre, float& extent) {
    std::array<float, 3> low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::max()};
    std::array<float, 3> high{-low[0], -low[1], -low[2]};
    std::istringstream lines(text);
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        if (!line.starts_with("v ")) continue;
        std::istringstream v(line.substr(2));
        std::array<float, 3> p{};
        if (!(v >> p[0] >> p[1] >> p[2])) continue;
        any = true;
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    if (!any) return false;
    extent = 0;
    for (int k = 0; k < 3; ++k) {
        centre[k] = (low[k] + high[k]) * 0.5f;
        extent = std::max(extent, high[k] - low[k]);
    }
    return extent > 0;
}

class ArchiveWriter {
public:
    // Adds `bytes` under `name` unless an entry of that name is there; the name is returned.
    std::string Add(const std::string& folder, const std::filesystem::path& file, std::string bytes) {
        const std::string name = folder + "/" + file.filename().string();
        entries_.emplace(name, std::move(bytes));
        return name;
    }
    void Put(const std::string& name, std::string bytes) { entries_[name] = std::move(bytes); }

    bool Write(const std::filesystem::path& out, std::string& error) const {
        const std::filesystem::path temporary = out.string() + ".tmp";
        int code = 0;
        zip_t* zip = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (zip == nullptr) {
            error = "cannot create " + temporary.string();
            return false;
        }
        for (const auto& [name, bytes] : entries_) {
            zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
            const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0) {
                if (source) zip_source_free(source);
                error = "cannot add " + name + ": " + zip_strerror(zip);
                zip_discard(zip);
                return false;
            }
            zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), 315532800, 0); // 1980-01-01
            // Pictures and sounds that are compressed already are stored as they are.
            if (name.ends_with(".png") || name.ends_with(".jpg"))
                zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        if (zip_close(zip) != 0) {
            error = std::string("cannot write the archive: ") + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
        std::error_code failed;
        std::filesystem::rename(temporary, out, failed);
        if (failed) {
            error = "cannot move the archive into place: " + failed.message();
            return false;
        }
        return true;
    }

private:
    std::map<std::string, std::string> entries_; // sorted: the same order every time
};

} // namespace

bool BuildPack(const std::filesystem::path& definition, const Sources& sources, const std::filesystem::path& out,
               BuiltPack& built, std::string& error) {
    std::string text;
    if (!ReadFile(definition, text)) {
        error = "cannot read " + definition.string();
        return false;
    }
    Json def = Json::parse(text, nullptr, false);
    if (def.is_discarded() || !def.is_object()) {
        error = definition.string() + " is not a JSON object";
        return false;
    }
    built.key = def.value("key", "");
    const std::string category = def.value("category", "");
    if (built.key.empty() || category.empty()) {
        error = definition.string() + " names no key or category";
        return false;
    }
    ArchiveWriter archive;
    auto take = [&](const std::string& source, const char* folder, std::string& bytes) -> std::optional<std::string> {
        auto file = Resolve(source, sources);
        if (!file || !ReadFile(*file, bytes)) {
            error = "cannot read the source \"" + source + "\"" + (file ? " (" + file->string() + ")" : "");
            return std::nullopt;
        }
        return archive.Add(folder, *file, bytes);
    };

    Json manifest{{"category", category}, {"models", Json::array()}, {"clips", Json::array()}};
    for (const Json& model : def.value("models", Json::array())) {
        Json m{{"name", model.value("name", "")}, {"meshes", Json::array()}};
        for (const char* key : {"position", "rotation", "scale"})
            if (model.contains(key)) m[key] = model[key];
        const float size = model.value("size", 0.f);
        for (const Json& mesh : model.value("meshes", Json::array())) {
            Json out = mesh;
            const std::string source = mesh.value("mesh", "");
            if (source.find(':') != std::string::npos) {
                std::string bytes;
                auto name = take(source, "models", bytes);
                if (!name) return false;
                out["mesh"] = *name;
                std::array<float, 3> centre{};
                float extent = 0;
                if (size > 0 && ObjBounds(bytes, centre, extent)) {
                    const float k = size / extent;
                    out["scale"] = {k, k, k};
                    out["position"] = {-centre[0] * k, -centre[1] * k, -centre[2] * k};
                }
            }
            if (mesh.contains("texture")) {
                std::string bytes;
                auto name = take(mesh["texture"].get<std::string>(), "textures", bytes);
                if (!name) return false;
                out["texture"] = *name;
            }
            m["meshes"].push_back(out);
        }
        manifest["models"].push_back(m);
    }
    for (const Json& clip : def.value("clips", Json::array())) {
        std::string bytes;
        auto name = take(clip.value("file", ""), "clips", bytes);
        if (!name) return false;
        manifest["clips"].push_back({{"name", clip.value("name", "")}, {"file", *name}});
    }
    archive.Put("Objects.json", manifest.dump(2) + "\n");

    std::filesystem::create_directories(out);
    built.archive = out / (built.key + ".zip");
    built.thumbnail = out / (built.key + ".jpg");
    built.entry = out / (built.key + ".entry.json");
    if (!archive.Write(built.archive, error)) return false;

    const Json thumbnail = def.value("thumbnail", Json::object());
    if (thumbnail.contains("picture")) {
        auto picture = Resolve(thumbnail["picture"].get<std::string>(), sources);
        if (!picture || !WritePictureThumbnail(*picture, built.thumbnail, error)) return false;
    } else if (!WriteDrawnThumbnail(thumbnail.value("drawn", ""), built.thumbnail, error)) {
        return false;
    }

    Json entry{{"FileSize", static_cast<long long>(std::filesystem::file_size(built.archive))},
               {"Version", def.value("version", 1)},
               {"Sha256", protocol::Sha256OfFile(built.archive).value_or("")}};
    std::ofstream(built.entry) << entry.dump(2) << "\n";
    return true;
}

} // namespace starlume::packtool
