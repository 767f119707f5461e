#include "PackServerFixture.h"

#include <sstream>

#include "content/CatalogueEntry.h"
#include "content/PackFolder.h"
#include "engine/services/Folders.h"
#include "server/AdminCommands.h"

namespace packtest {

using starlume::hosted::testing::Await;

void PackServerTest::SetUp() {
    HostedTest::SetUp();
    appData = clientFolder.path() / "app";
    std::filesystem::create_directories(appData);
    sl::Folders::SetDataFolder(appData);
}

void PackServerTest::TearDown() {
    sl::Folders::SetDataFolder({});
    HostedTest::TearDown();
}

starlume::Korvin::ExpansionPack PackServerTest::Publish(const std::string& key, const std::vector<Entry>& entries) {
    const auto archive = clientFolder.path() / (key + ".zip");
    WriteZip(archive, entries);
    std::ostringstream out, err;
    starlume::server::PublishCommand command;
    command.category = key;
    command.archive = archive;
    command.version = 1;
    EXPECT_EQ(starlume::server::RunPublish(server->options().dataFolder, command, out, err), 0) << err.str();
    return ReadEntry(key);
}

starlume::Korvin::ExpansionPack PackServerTest::ReadEntry(const std::string& key) {
    auto read = client->database().Reference("Starlume/AssetBundles/" + key).GetValue();
    EXPECT_TRUE(Await(world, read));
    starlume::Korvin::ExpansionPack entry;
    entry.category = key;
    starlume::packs::ReadCatalogueEntry(read->result().value(), server->url(), entry);
    return entry;
}

std::filesystem::path PackServerTest::ServedFile(const starlume::Korvin::ExpansionPack& entry) const {
    return server->options().dataFolder / "files" / std::filesystem::path(entry.url).filename();
}

std::vector<std::string> PackServerTest::PackFiles() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& folder : {starlume::packs::PacksFolder(), starlume::packs::StagingFolder()})
        for (const auto& item : std::filesystem::directory_iterator(folder, error))
            if (item.is_regular_file()) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace packtest
