#include "catalogue/CardList.h"

#include <array>
#include <string_view>

#include "catalogue/BodyCatalogue.h"
#include "catalogue/FieldReader.h"
#include "catalogue/JsonFile.h"

namespace starlume {
namespace {

constexpr std::string_view kCardFile = "cards.json";

// A record path must stay inside the records folder: relative, '/'-separated, no "..".
bool IsSafeRecordPath(const std::string& path) {
    if (!path.starts_with("records/") || !path.ends_with(".json")) return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == ".." || part == ".") return false;
    return true;
}

// Whether the record behind a card is of the card's kind.
bool MatchesKind(const AnyRecord& record, std::string_view kind) {
    if (kind == "sun") {
        const auto* body = std::get_if<std::shared_ptr<SO_HeavenlyBody_Details>>(&record);
        return body && (*body)->type == HeavenlyObjectType::STAR;
    }
    using S = BodyCatalogue;
    if (kind == "planet") return std::holds_alternative<S::Shared<PlanetsScriptableObject>>(record);
    if (kind == "moon") return std::holds_alternative<S::Shared<MoonScriptableObject>>(record);
    if (kind == "probe") return std::holds_alternative<S::Shared<SatelliteScriptableObject>>(record);
    if (kind == "star") return std::holds_alternative<S::Shared<StarScriptableObject>>(record);
    if (kind == "exoplanet") return std::holds_alternative<S::Shared<ExoplanetsScriptableObject>>(record);
    if (kind == "galaxy") return std::holds_alternative<S::Shared<GalaxiesScriptableObject>>(record);
    if (kind == "comet") return std::holds_alternative<S::Shared<CometsScriptableObject>>(record);
    if (kind == "asteroid") return std::holds_alternative<S::Shared<AsteroidsScriptableObject>>(record);
    return false;
}

bool IsCardKind(std::string_view kind) {
    constexpr std::array<std::string_view, 9> kKinds{"planet", "sun",    "moon",  "probe",   "star",
                                                     "exoplanet", "galaxy", "comet", "asteroid"};
    for (std::string_view known : kKinds)
        if (known == kind) return true;
    return false;
}

}  // namespace

CardListResult LoadCardList(const std::filesystem::path& assetsFolder) {
    CardListResult result;
    const std::string file(kCardFile);
    JsonFileResult json = ReadJsonFile(assetsFolder / kCardFile);
    if (!json.document) {
        result.problems.push_back({file, "", "", json.error});
        return result;
    }
    if (!json.document->is_array()) {
        result.problems.push_back({file, "", "", "expected an array of cards"});
        return result;
    }
    for (std::size_t i = 0; i < json.document->size(); ++i) {
        const nlohmann::json& entry = (*json.document)[i];
        const std::string path = "[" + std::to_string(i) + "]";
        std::string body;
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
            entry["name"].get_ref<const std::string&>().size() <= 200)
            body = entry["name"].get<std::string>();
        ProblemSink sink(file, body, result.problems);
        if (!entry.is_object()) {
            sink.Report(path, "expected an object");
            continue;
        }
        CardEntry card;
        FieldReader in(entry, sink, path);
        in.Text("name", card.name);
        in.Text("kind", card.kind);
        in.Text("record", card.record);
        in.ReportUnknownFields();
        if (sink.Clean() && !IsCardKind(card.kind)) in.Report("kind", "unknown card kind");
        if (sink.Clean() && !IsSafeRecordPath(card.record))
            in.Report("record", "must be a path inside records/ ending in .json");
        if (sink.Clean()) result.cards.push_back(std::move(card));
    }
    return result;
}

std::vector<LoadProblem> CheckCardRecords(const BodyCatalogue& catalogue,
                                          const std::vector<CardEntry>& cards) {
    std::vector<LoadProblem> problems;
    const std::string file(kCardFile);
    for (const CardEntry& card : cards) {
        const AnyRecord* record = catalogue.RecordAt(card.record);
        if (!record) problems.push_back({file, card.name, "record", "no record loaded from " + card.record});
        else if (!MatchesKind(*record, card.kind))
            problems.push_back({file, card.name, "kind", "the record is not a " + card.kind + " record"});
        else if (ObjectNameOf(*record) != card.name)
            problems.push_back({file, card.name, "name",
                                "the record is named \"" + std::string(ObjectNameOf(*record)) + "\""});
    }
    return problems;
}

}  // namespace starlume
