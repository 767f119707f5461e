#include "scenes/SharedContent.h"

#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/services/Folders.h"
#include "engine/services/Log.h"

namespace starlume {
namespace {

// The one read of the records for the whole process: started by whichever of
// StartReadingSharedContent() and SharedContent() comes first, taken by the first SharedContent().
struct ContentRead {
    std::once_flag started;
    std::filesystem::path folder; // the assets folder the read was started on
    std::future<BodyCatalogue> background; // valid once a background read was started
    std::once_flag taken;
    std::optional<BodyCatalogue> catalogue;
};

ContentRead& TheContentRead() {
    static ContentRead read;
    return read;
}

} // namespace

void StartReadingSharedContent() {
    ContentRead& read = TheContentRead();
    try {
        std::call_once(read.started, [&] {
            read.folder = sl::Folders::AssetsFolder();
            read.background = std::async(std::launch::async, [&read] { return BodyCatalogue::Load(read.folder); });
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first SharedContent() reads the records itself.
    }
}

const BodyCatalogue& SharedContent() {
    ContentRead& read = TheContentRead();
    std::call_once(read.taken, [&] {
        bool readHere = false;
        std::call_once(read.started, [&] {
            read.folder = sl::Folders::AssetsFolder();
            readHere = true;
        });
        read.catalogue.emplace(readHere ? BodyCatalogue::Load(read.folder) : read.background.get());
        for (const LoadProblem& p : read.catalogue->Problems()) sl::log::Warn("content: {}", Describe(p));
        sl::log::Debug("content: {} body records loaded from {}", read.catalogue->HeavenlyBodies().size(),
                       read.folder.string());
    });
    return *read.catalogue;
}

} // namespace starlume
