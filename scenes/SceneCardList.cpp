#include "scenes/SceneCardList.h"

#include <filesystem>

#include "engine/services/Folders.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {
struct ReadCardList {
    std::filesystem::path folder;
    bool read = false;
    CardListResult list;
};
} // namespace

const CardListResult& SceneCardList() {
    ReadCardList& cache = sl::WorldLocal<ReadCardList>();
    std::filesystem::path folder = sl::Folders::AssetsFolder();
    if (!cache.read || cache.folder != folder) {
        cache.list = LoadCardList(folder);
        cache.folder = std::move(folder);
        cache.read = true;
    }
    return cache.list;
}

} // namespace starlume
