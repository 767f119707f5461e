#include "content/DatasetFiles.h"

#include <system_error>

#include "engine/services/Folders.h"

namespace starlume::content {

std::filesystem::path PackagedDatasetFolder() {
#ifdef STARLUME_GENERATED_DATASET_DIR
    const std::filesystem::path generated = STARLUME_GENERATED_DATASET_DIR;
    std::error_code ec;
    if (std::filesystem::is_regular_file(generated / kCardDatasetFiles[0], ec)) return generated;
#endif
    return sl::Folders::AssetsFolder() / kDatasetFolderName;
}

std::filesystem::path WritableDatasetFolder() { return sl::Folders::DataFolder() / kDatasetFolderName; }

} // namespace starlume::content
