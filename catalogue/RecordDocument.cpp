#include "catalogue/RecordDocument.h"

#include "catalogue/RecordReaders.h"

namespace starlume {
namespace {

using KindReader = AnyRecord (*)(FieldReader&, std::optional<std::string>&);

template <class Record, void (*Read)(FieldReader&, Record&)>
AnyRecord Reading(FieldReader& in, std::optional<std::string>&) {
    auto record = std::make_shared<Record>();
    Read(in, *record);
    return std::shared_ptr<const Record>(std::move(record));
}

AnyRecord ReadingHeavenlyBody(FieldReader& in, std::optional<std::string>& satelliteOf) {
    auto record = std::make_shared<SO_HeavenlyBody_Details>();
    ReadHeavenlyBody(in, *record, satelliteOf);
    return record;
}

struct Kind {
    std::string_view name;
    std::string_view recordType;
    KindReader read;
    bool isList = false; // lists carry no objectName; problems name the list type instead
};

// Constant data, so that files read on other threads never meet it half made or already gone.
constexpr Kind kKinds[] = {
    {"heavenlyBody", "SO_HeavenlyBody_Details", ReadingHeavenlyBody},
    {"planet", "PlanetsScriptableObject", Reading<PlanetsScriptableObject, ReadPlanet>},
    {"moon", "MoonScriptableObject", Reading<MoonScriptableObject, ReadMoon>},
    {"probe", "SatelliteScriptableObject", Reading<SatelliteScriptableObject, ReadProbe>},
    {"star", "StarScriptableObject", Reading<StarScriptableObject, ReadStar>},
    {"exoplanet", "ExoplanetsScriptableObject", Reading<ExoplanetsScriptableObject, ReadExoplanet>},
    {"galaxy", "GalaxiesScriptableObject", Reading<GalaxiesScriptableObject, ReadGalaxy>},
    {"comet", "CometsScriptableObject", Reading<CometsScriptableObject, ReadComet>},
    {"asteroid", "AsteroidsScriptableObject", Reading<AsteroidsScriptableObject, ReadAsteroid>},
    {"moonList", "Data_Moons", Reading<Data_Moons, ReadMoonList>, true},
    {"satelliteList", "Data_Satellites", Reading<Data_Satellites, ReadSatelliteList>, true},
    {"starList", "Data_Stars", Reading<Data_Stars, ReadStarList>, true},
    {"asteroidList", "Data_Asteroids", Reading<Data_Asteroids, ReadAsteroidList>, true},
    {"planetLists", "Planets", Reading<Planets, ReadPlanetLists>, true},
};

const Kind* FindKind(std::string_view name) {
    for (const Kind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

// The name problems are reported under: the objectName when it is a sane string, else the
// list's record type.
std::string BodyNameOf(const nlohmann::json& document, const Kind* kind) {
    constexpr std::size_t kLongestShownName = 200;
    auto name = document.find("objectName");
    if (name != document.end() && name->is_string()) {
        const auto& text = name->get_ref<const std::string&>();
        if (text.size() <= kLongestShownName) return text;
    }
    return kind && kind->isList ? std::string(kind->recordType) : std::string();
}

} // namespace

std::string_view RecordTypeOfKind(std::string_view kind) {
    const Kind* found = FindKind(kind);
    return found ? found->recordType : std::string_view();
}

std::optional<ParsedRecord> ReadRecordDocument(const nlohmann::json& document, const std::string& file,
                                               std::vector<LoadProblem>& problems) {
    if (!document.is_object()) {
        problems.push_back({file, "", "", "expected a JSON object"});
        return std::nullopt;
    }
    auto kindField = document.find("kind");
    if (kindField == document.end()) {
        problems.push_back({file, BodyNameOf(document, nullptr), "kind", "missing field"});
        return std::nullopt;
    }
    const Kind* kind = kindField->is_string() ? FindKind(kindField->get_ref<const std::string&>()) : nullptr;
    if (!kind) {
        problems.push_back({file, BodyNameOf(document, nullptr), "kind", "unknown record kind"});
        return std::nullopt;
    }

    ProblemSink sink(file, BodyNameOf(document, kind), problems);
    FieldReader in(document, sink);
    in.Skip("kind");
    std::optional<std::string> satelliteOf;
    AnyRecord record = kind->read(in, satelliteOf);
    in.ReportUnknownFields();
    if (!sink.Clean()) return std::nullopt;
    return ParsedRecord{std::move(record), std::move(satelliteOf)};
}

} // namespace starlume
