#include "catalogue/CardList.h"

#include <string_view>

#include "catalogue/BodyCatalogue.h"
#include "catalogue/FieldReader.h"
#include "catalogue/JsonFile.h"
#include "catalogue/KindRecords.h"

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

} // namespace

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
        std::string kind;
        FieldReader in(entry, sink, path);
        in.Text("name", card.name);
        in.Text("kind", kind);
        in.Text("record", card.record);
        in.ReportUnknownFields();
        if (sink.Clean()) {
            if (auto parsed = ParseBodyKind(kind)) card.kind = *parsed;
            else in.Report("kind", "unknown card kind");
        }
        if (sink.Clean() && !IsSafeRecordPath(card.record))
            in.Report("record", "must be a path inside records/ ending in .json");
        if (sink.Clean()) result.cards.push_back(std::move(card));
    }
    return result;
}

std::vector<LoadProblem> CheckCardRecords(const BodyCatalogue& catalogue, const std::vector<CardEntry>& cards) {
    std::vector<LoadProblem> problems;
    const std::string file(kCardFile);
    for (const CardEntry& card : cards) {
        const AnyRecord* record = catalogue.RecordAt(card.record);
        if (!record) problems.push_back({file, card.name, "record", "no record loaded from " + card.record});
        else if (!IsRecordOfKind(*record, card.kind))
            problems.push_back(
                {file, card.name, "kind", "the record is not a " + std::string(BodyKindName(card.kind)) + " record"});
        else if (ObjectNameOf(*record) != card.name)
            problems.push_back(
                {file, card.name, "name", "the record is named \"" + std::string(ObjectNameOf(*record)) + "\""});
    }
    return problems;
}

} // namespace starlume
