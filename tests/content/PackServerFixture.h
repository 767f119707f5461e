#pragma once
// A real server on loopback that publishes test packs with its admin command, and a client data
// folder whose packs folder the downloads install into.
#include <string>
#include <vector>

#include "../hosted/HostedFixture.h"
#include "PackFixtures.h"
#include "content/ExpansionPack.h"

namespace packtest {

class PackServerTest : public starlume::hosted::testing::HostedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Publishes `entries` as the pack of `key` and returns its catalogue entry as the client
    // reads it from the hosted catalogue.
    starlume::Korvin::ExpansionPack Publish(const std::string& key, const std::vector<Entry>& entries);
    // The catalogue entry of `key` read from the server, as the client resolves it.
    starlume::Korvin::ExpansionPack ReadEntry(const std::string& key);
    // The file the server serves for `entry`.
    std::filesystem::path ServedFile(const starlume::Korvin::ExpansionPack& entry) const;
    // The files of the client's packs folder and its staging folder, by name.
    std::vector<std::string> PackFiles() const;

    std::filesystem::path appData;
};

} // namespace packtest
