#include "catalogue/BodyCatalogue.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <system_error>

#include "catalogue/RecordFileRead.h"

namespace starlume {
namespace {

namespace fs = std::filesystem;

// As path::extension() == ".json": a name that is only ".json" is a hidden file without one.
bool HasJsonExtension(std::string_view fileName) { return fileName.size() > 5 && fileName.ends_with(".json"); }

std::vector<RecordFile> ListRecordFiles(const fs::path& assetsFolder, std::vector<LoadProblem>& problems) {
    std::vector<RecordFile> files;
    const fs::path recordsFolder = assetsFolder / "records";
    std::error_code error;
    if (!fs::is_directory(recordsFolder, error)) {
        problems.push_back({"records", "", "", "record folder not found"});
        return files;
    }
    // The iterator names each entry recordsFolder/<path inside>, so its path relative to the assets
    // folder is "records/<path inside>", found without taking the names apart.
    const std::string& prefix = recordsFolder.native();
    fs::recursive_directory_iterator it(recordsFolder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string_view inside = std::string_view(it->path().native()).substr(prefix.size() + 1);
        if (HasJsonExtension(inside.substr(inside.rfind('/') + 1)))
            files.push_back({it->path(), "records/" + std::string(inside)});
    }
    if (error) problems.push_back({"records", "", "", "cannot list the record folder: " + error.message()});
    std::sort(files.begin(), files.end(),
              [](const RecordFile& a, const RecordFile& b) { return a.relativePath < b.relativePath; });
    return files;
}

} // namespace

BodyCatalogue BodyCatalogue::Load(const fs::path& assetsFolder) {
    BodyCatalogue catalogue;
    std::vector<PendingParent> pending;
    const std::vector<RecordFile> files = ListRecordFiles(assetsFolder, catalogue.problems_);
    std::vector<RecordFileRead> reads = ReadRecordFiles(files);
    for (std::size_t i = 0; i < files.size(); ++i) catalogue.AddFile(reads[i], files[i].relativePath, pending);
    catalogue.ResolveParents(pending);
    return catalogue;
}

const AnyRecord* BodyCatalogue::RecordAt(std::string_view relativePath) const {
    auto it = byFile_.find(relativePath);
    return it == byFile_.end() ? nullptr : &it->second;
}

void BodyCatalogue::AddFile(RecordFileRead& read, const std::string& relativePath,
                            std::vector<PendingParent>& pending) {
    std::move(read.problems.begin(), read.problems.end(), std::back_inserter(problems_));
    std::optional<ParsedRecord>& parsed = read.parsed;
    if (!parsed || !Add(parsed->record, relativePath)) return;
    if (parsed->satelliteOfName) {
        pending.push_back({std::get<std::shared_ptr<SO_HeavenlyBody_Details>>(parsed->record), *parsed->satelliteOfName,
                           relativePath});
    }
}

template <class Record> bool BodyCatalogue::AddSingleList(std::shared_ptr<const Record>& slot,
                                                          const std::shared_ptr<const Record>& list,
                                                          std::string_view listType, const std::string& relativePath) {
    if (slot) {
        problems_.push_back(
            {relativePath, std::string(listType), "",
             "a second " + std::string(listType) + " list; the one in " + listFiles_[listType] + " is kept"});
        return false;
    }
    slot = list;
    listFiles_[listType] = relativePath;
    return true;
}

bool BodyCatalogue::Add(const AnyRecord& record, const std::string& relativePath) {
    const bool kept = std::visit(
        [&](const auto& pointer) -> bool {
            using Pointer = std::decay_t<decltype(pointer)>;
            if constexpr (std::is_same_v<Pointer, std::shared_ptr<SO_HeavenlyBody_Details>>)
                heavenlyBodies_.push_back(pointer);
            else if constexpr (std::is_same_v<Pointer, Shared<PlanetsScriptableObject>>) planets_.push_back(pointer);
            else if constexpr (std::is_same_v<Pointer, Shared<MoonScriptableObject>>) moons_.push_back(pointer);
            else if constexpr (std::is_same_v<Pointer, Shared<SatelliteScriptableObject>>) probes_.push_back(pointer);
            else if constexpr (std::is_same_v<Pointer, Shared<StarScriptableObject>>) stars_.push_back(pointer);
            else if constexpr (std::is_same_v<Pointer, Shared<ExoplanetsScriptableObject>>)
                exoplanets_.push_back(pointer);
            else if constexpr (std::is_same_v<Pointer, Shared<GalaxiesScriptableObject>>) galaxies_.push_back(pointer);
            else if constexpr (std::is_same_v<Pointer, Shared<CometsScriptableObject>>) comets_.push_back(pointer);
            else if constexpr (std::is_same_v<Pointer, Shared<AsteroidsScriptableObject>>)
                asteroids_.push_back(pointer);
            else if constexpr (std::is_same_v<Pointer, Shared<Data_Moons>>)
                return AddSingleList(moonList_, pointer, "Data_Moons", relativePath);
            else if constexpr (std::is_same_v<Pointer, Shared<Data_Satellites>>)
                return AddSingleList(satelliteList_, pointer, "Data_Satellites", relativePath);
            else if constexpr (std::is_same_v<Pointer, Shared<Data_Stars>>)
                return AddSingleList(starList_, pointer, "Data_Stars", relativePath);
            else if constexpr (std::is_same_v<Pointer, Shared<Data_Asteroids>>)
                return AddSingleList(asteroidList_, pointer, "Data_Asteroids", relativePath);
            else if constexpr (std::is_same_v<Pointer, Shared<Planets>>)
                return AddSingleList(planetLists_, pointer, "Planets", relativePath);
            return true;
        },
        record);
    if (kept) byFile_.emplace(relativePath, record);
    return kept;
}

// Links each moon to its parent record (the last body record of that objectName, as the
// orbit calculator matches). A missing parent or a loop of parents leaves the record out;
// a record whose parent was left out goes with it.
void BodyCatalogue::ResolveParents(std::vector<PendingParent>& pending) {
    auto lastNamed = [this](const std::string& name) -> std::shared_ptr<SO_HeavenlyBody_Details> {
        for (auto it = heavenlyBodies_.rbegin(); it != heavenlyBodies_.rend(); ++it)
            if ((*it)->objectName == name) return *it;
        return nullptr;
    };

    bool droppedAny = true;
    while (droppedAny) {
        droppedAny = false;
        for (auto it = pending.begin(); it != pending.end();) {
            if (lastNamed(it->parentName)) {
                ++it;
                continue;
            }
            problems_.push_back(
                {it->file, it->body->objectName, "satelliteOf", "no body record named \"" + it->parentName + "\""});
            DropBodies({it->body});
            it = pending.erase(it);
            droppedAny = true;
        }
    }
    for (const PendingParent& link : pending) link.body->satelliteOf = lastNamed(link.parentName);

    std::vector<std::shared_ptr<SO_HeavenlyBody_Details>> looping;
    for (const PendingParent& link : pending) {
        const SO_HeavenlyBody_Details* step = link.body.get();
        std::size_t steps = 0;
        while (step && steps <= heavenlyBodies_.size()) {
            step = step->satelliteOf.get();
            ++steps;
        }
        if (step) {
            problems_.push_back({link.file, link.body->objectName, "satelliteOf",
                                 "the chain of parents never ends at a body without one"});
            looping.push_back(link.body);
        }
    }
    DropBodies(looping);
}

void BodyCatalogue::DropBodies(const std::vector<std::shared_ptr<SO_HeavenlyBody_Details>>& dropped) {
    if (dropped.empty()) return;
    const std::set<const SO_HeavenlyBody_Details*> gone = [&] {
        std::set<const SO_HeavenlyBody_Details*> set;
        for (const auto& body : dropped) set.insert(body.get());
        return set;
    }();
    // Break the links first so that a loop of shared parents is freed.
    for (const auto& body : dropped) body->satelliteOf.reset();
    std::erase_if(heavenlyBodies_, [&](const auto& body) { return gone.contains(body.get()); });
    std::erase_if(byFile_, [&](const auto& entry) {
        const auto* body = std::get_if<std::shared_ptr<SO_HeavenlyBody_Details>>(&entry.second);
        return body && gone.contains(body->get());
    });
}

} // namespace starlume
