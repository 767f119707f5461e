#pragma once
// Every record file under <assets>/records, loaded once and shared. Problems come back as
// values: a bad record is left out and reported, every other record is kept.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/AnyRecord.h"
#include "catalogue/LoadProblem.h"

namespace starlume {

struct RecordFileRead;

class BodyCatalogue {
public:
    template <class Record> using Shared = std::shared_ptr<const Record>;

    static BodyCatalogue Load(const std::filesystem::path& assetsFolder);

    const std::vector<LoadProblem>& Problems() const { return problems_; }

    // Records in load order (files sorted by path). Body records are mutable only for their
    // derived orbit fields.
    const std::vector<std::shared_ptr<SO_HeavenlyBody_Details>>& HeavenlyBodies() const { return heavenlyBodies_; }
    const std::vector<Shared<PlanetsScriptableObject>>& PlanetFacts() const { return planets_; }
    const std::vector<Shared<MoonScriptableObject>>& Moons() const { return moons_; }
    const std::vector<Shared<SatelliteScriptableObject>>& Probes() const { return probes_; }
    const std::vector<Shared<StarScriptableObject>>& Stars() const { return stars_; }
    const std::vector<Shared<ExoplanetsScriptableObject>>& Exoplanets() const { return exoplanets_; }
    const std::vector<Shared<GalaxiesScriptableObject>>& Galaxies() const { return galaxies_; }
    const std::vector<Shared<CometsScriptableObject>>& Comets() const { return comets_; }
    const std::vector<Shared<AsteroidsScriptableObject>>& Asteroids() const { return asteroids_; }

    // The single list of each kind; null when none loaded.
    Shared<Data_Moons> MoonList() const { return moonList_; }
    Shared<Data_Satellites> SatelliteList() const { return satelliteList_; }
    Shared<Data_Stars> StarList() const { return starList_; }
    Shared<Data_Asteroids> AsteroidList() const { return asteroidList_; }
    Shared<Planets> PlanetLists() const { return planetLists_; }

    // The record loaded from a file, by its path relative to the assets folder
    // ("records/moons/io.json"); null when no record was kept from that file.
    const AnyRecord* RecordAt(std::string_view relativePath) const;

private:
    struct PendingParent {
        std::shared_ptr<SO_HeavenlyBody_Details> body;
        std::string parentName;
        std::string file;
    };

    // Adds one file's read: its problems, then its record unless that is refused.
    void AddFile(RecordFileRead& read, const std::string& relativePath, std::vector<PendingParent>& pending);
    bool Add(const AnyRecord& record, const std::string& relativePath);
    template <class Record> bool AddSingleList(std::shared_ptr<const Record>& slot,
                                               const std::shared_ptr<const Record>& list, std::string_view listType,
                                               const std::string& relativePath);
    void ResolveParents(std::vector<PendingParent>& pending);
    void DropBodies(const std::vector<std::shared_ptr<SO_HeavenlyBody_Details>>& dropped);

    std::vector<LoadProblem> problems_;
    std::map<std::string, AnyRecord, std::less<>> byFile_;
    std::map<std::string_view, std::string> listFiles_; // list type -> file it came from

    std::vector<std::shared_ptr<SO_HeavenlyBody_Details>> heavenlyBodies_;
    std::vector<Shared<PlanetsScriptableObject>> planets_;
    std::vector<Shared<MoonScriptableObject>> moons_;
    std::vector<Shared<SatelliteScriptableObject>> probes_;
    std::vector<Shared<StarScriptableObject>> stars_;
    std::vector<Shared<ExoplanetsScriptableObject>> exoplanets_;
    std::vector<Shared<GalaxiesScriptableObject>> galaxies_;
    std::vector<Shared<CometsScriptableObject>> comets_;
    std::vector<Shared<AsteroidsScriptableObject>> asteroids_;
    Shared<Data_Moons> moonList_;
    Shared<Data_Satellites> satelliteList_;
    Shared<Data_Stars> starList_;
    Shared<Data_Asteroids> asteroidList_;
    Shared<Planets> planetLists_;
};

} // namespace starlume
