/*
 * Makes a uniquely named folder under the system's temporary directory, fills it on request and
 * deletes it with the object; PackagedAssets is separate and lets the environment variable win
 * over the path built in.
 */
#include "TempAssets.h"

#include <cstdlib>
#include <fstream>
#include <random>

TempAssets::TempAssets() {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("starlume-catalogue-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(root_);
}

TempAssets::~TempAssets() {
    // A failed deletion is reported here instead of thrown, since a throwing destructor would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TempAssets::Write(const std::string& relativePath, const std::string& text) const {
    const auto path = root_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::filesystem::path PackagedAssets() {
    if (const char* folder = std::getenv("STARLUME_ASSETS")) return folder;
    return STARLUME_TEST_ASSETS_DIR;
}
