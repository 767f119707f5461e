#include "app/frontend/BackdropPictures.h"

#include <algorithm>

#include "app/frontend/ImageFiles.h"

namespace starlume::frontend {
namespace {

std::shared_ptr<const tracking::SimulatedTrackingKit::Still> StillOf(const Pixels& p) {
    auto still = std::make_shared<tracking::SimulatedTrackingKit::Still>();
    still->width = p.width;
    still->height = p.height;
    still->rgb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    for (std::size_t i = 0, n = still->rgb.size() / 3; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            still->rgb[i * 3 + static_cast<std::size_t>(c)] = p.rgba[i * 4 + static_cast<std::size_t>(c)];
    return still;
}

} // namespace

BackdropFrames LoadBackdrop(const std::filesystem::path& path, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        for (const auto& entry : fs::directory_iterator(path, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(path);
    }
    BackdropFrames frames;
    for (const fs::path& file : files) {
        std::string why;
        if (auto pixels = LoadImageFile(file, why)) frames.push_back(StillOf(*pixels));
        else if (files.size() == 1) error = why;
    }
    if (frames.empty() && error.empty()) error = "no picture in " + path.string();
    return frames;
}

} // namespace starlume::frontend
