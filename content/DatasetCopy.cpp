#include "content/DatasetCopy.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace starlume::content {

namespace fs = std::filesystem;

bool Save(std::string_view bytes, const fs::path& outputPath) {
    std::string error;
    sl::WriteFileAtomically(outputPath, bytes, error);
    std::error_code ec;
    const bool exists = fs::is_regular_file(outputPath, ec);
    if (exists) sl::log::Info("File successfully saved at: {}", outputPath.string());
    else sl::log::Warn("Failure!! - File does not exist at: {}", outputPath.string());
    return exists;
}

bool CopyDatasetFile(const fs::path& sourceFolder, const fs::path& targetFolder, std::string_view file,
                     std::string& error) {
    const fs::path source = sourceFolder / file;
    std::error_code ec;
    std::ifstream in(source, std::ios::binary);
    if (!in || fs::is_directory(source, ec)) {
        error = "The card dataset file " + std::string(file) + " cannot be read.";
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "The card dataset file " + std::string(file) + " cannot be read.";
        return false;
    }
    fs::create_directories(targetFolder, ec);
    if (!Save(bytes, targetFolder / file)) {
        error = "The card dataset file " + std::string(file) + " cannot be written.";
        return false;
    }
    return true;
}

} // namespace starlume::content
