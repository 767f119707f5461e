#pragma once
// Turns one parsed record file into a record of the kind its "kind" field names.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/AnyRecord.h"
#include "catalogue/LoadProblem.h"

namespace starlume {

struct ParsedRecord {
    AnyRecord record;
    std::optional<std::string> satelliteOfName; // body records only: the parent's objectName
};

// None when the document has any problem; the problems are appended to `problems`.
std::optional<ParsedRecord> ReadRecordDocument(const nlohmann::json& document, const std::string& file,
                                               std::vector<LoadProblem>& problems);

// The record type name of a kind ("moon" -> "MoonScriptableObject"); empty when unknown.
std::string_view RecordTypeOfKind(std::string_view kind);

} // namespace starlume
