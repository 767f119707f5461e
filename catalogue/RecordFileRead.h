#pragma once
// The record files read apart from the catalogue: each file's record and its problems, as one
// file's read gives them on its own. The catalogue adds the results in file order, so the records
// and the problems come out as a read of one file after the other gives them; the files
// themselves are read on a few threads at once.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/LoadProblem.h"
#include "catalogue/RecordDocument.h"

namespace starlume {

struct RecordFile {
    std::filesystem::path path;
    std::string relativePath; // to the assets folder, '/'-separated
};

struct RecordFileRead {
    std::vector<LoadProblem> problems;
    std::optional<ParsedRecord> parsed; // none when the file has any problem
};

RecordFileRead ReadRecordFile(const RecordFile& file);

// One result per file, in the files' order.
std::vector<RecordFileRead> ReadRecordFiles(std::span<const RecordFile> files);

} // namespace starlume
