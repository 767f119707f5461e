// The record files are read on several threads; what comes out must be what a read of one file
// after the other gives: the same records in the files' order, and their problems in that order.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "TempAssets.h"
#include "catalogue/BodyCatalogue.h"

namespace starlume {
namespace {

using nlohmann::json;

json Galaxy(int number) {
    return {{"kind", "galaxy"},
            {"objectName", "Galaxy " + std::to_string(number)},
            {"description", "d"},
            {"discoverer", "Messier"},
            {"discoveryDate", "1773"},
            {"type", "Spiral"},
            {"constellation", "Canes Venatici"},
            {"numberOfStars", "100 billion"},
            {"apparentMagnitude", "8.4"},
            {"distance", "23 Mly"}};
}

TEST(RecordFileReads, ManyFilesKeepTheOrderOfTheirRecordsAndProblems) {
    struct Fault {
        const char* field; // of the one problem the damaged file gives
        std::string (*damage)(json);
    };
    const Fault faults[] = {
        {"distance", [](json r) { return (r.erase("distance"), r.dump()); }},
        {"colour", [](json r) { return (r["colour"] = "blue", r.dump()); }},
        {"", [](json r) { return r.dump().substr(0, 40); }},
        {"type", [](json r) { return (r["type"] = 3, r.dump()); }},
    };
    TempAssets assets;
    std::vector<std::pair<std::string, std::string>> expectedProblems; // file, field
    std::vector<std::string> expectedNames;
    for (int i = 0; i < 90; ++i) {
        char file[40];
        std::snprintf(file, sizeof file, "records/galaxies/g%02d.json", i);
        if (i % 3 == 1) {
            const Fault& fault = faults[(i / 3) % std::size(faults)];
            assets.Write(file, fault.damage(Galaxy(i)));
            expectedProblems.emplace_back(file, fault.field);
        } else {
            assets.Write(file, Galaxy(i).dump());
            expectedNames.push_back("Galaxy " + std::to_string(i));
        }
    }

    const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
    ASSERT_EQ(catalogue.Problems().size(), expectedProblems.size());
    for (std::size_t i = 0; i < expectedProblems.size(); ++i) {
        EXPECT_EQ(catalogue.Problems()[i].file, expectedProblems[i].first);
        EXPECT_EQ(catalogue.Problems()[i].field, expectedProblems[i].second);
    }
    ASSERT_EQ(catalogue.Galaxies().size(), expectedNames.size());
    for (std::size_t i = 0; i < expectedNames.size(); ++i)
        EXPECT_EQ(catalogue.Galaxies()[i]->objectName, expectedNames[i]);
}

// Files are found by their ".json" extension, and named relative to the assets folder however that
// folder is spelt.
TEST(RecordFileReads, RecordsAreNamedRelativeToTheAssetsFolderHoweverItIsSpelt) {
    TempAssets assets;
    assets.Write("records/galaxies/m51.json", Galaxy(51).dump());
    assets.Write("records/..json", Galaxy(1).dump());
    assets.Write("records/.json", Galaxy(2).dump()); // a hidden file without an extension
    assets.Write("records/m33.JSON", Galaxy(33).dump()); // not ".json"
    assets.Write("records/m31.json.txt", Galaxy(31).dump());
    const std::filesystem::path spellings[] = {assets.Root(), assets.Root().string() + "/", assets.Root() / ".",
                                               assets.Root() / "records" / "..",
                                               std::filesystem::path(assets.Root().string() + "//")};
    for (const std::filesystem::path& folder : spellings) {
        SCOPED_TRACE(folder.string());
        const BodyCatalogue catalogue = BodyCatalogue::Load(folder);
        EXPECT_TRUE(catalogue.Problems().empty());
        ASSERT_EQ(catalogue.Galaxies().size(), 2u);
        EXPECT_EQ(catalogue.Galaxies()[0]->objectName, "Galaxy 1");
        EXPECT_NE(catalogue.RecordAt("records/galaxies/m51.json"), nullptr);
        EXPECT_NE(catalogue.RecordAt("records/..json"), nullptr);
    }
}

// Files at the top and in folders at every depth come out in the order of their paths.
TEST(RecordFileReads, FilesOfEveryFolderComeOutInTheOrderOfTheirPaths) {
    TempAssets assets;
    const char* files[] = {"records/a/b.json", "records/a.json", "records/a-b.json",  "records/b/c/d.json",
                           "records/b/c.json", "records/c.json", "records/a/a/a.json"};
    for (std::size_t i = 0; i < std::size(files); ++i) assets.Write(files[i], Galaxy(static_cast<int>(i)).dump());
    std::vector<std::string> sorted(std::begin(files), std::end(files));
    std::sort(sorted.begin(), sorted.end());

    const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
    EXPECT_TRUE(catalogue.Problems().empty());
    ASSERT_EQ(catalogue.Galaxies().size(), sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        SCOPED_TRACE(sorted[i]);
        const AnyRecord* record = catalogue.RecordAt(sorted[i]);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(ObjectNameOf(*record), catalogue.Galaxies()[i]->objectName);
    }
}

// A folder or a pipe named like a record is refused as no file, and the pipe is not waited on.
TEST(RecordFileReads, WhatIsNotAFileIsRefusedWithoutWaiting) {
    TempAssets assets;
    assets.Write("records/galaxies/m51.json", Galaxy(51).dump());
    std::filesystem::create_directories(assets.Root() / "records/folder.json");
    ASSERT_EQ(::mkfifo((assets.Root() / "records/pipe.json").c_str(), 0600), 0);

    const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
    ASSERT_EQ(catalogue.Problems().size(), 2u);
    EXPECT_EQ(Describe(catalogue.Problems()[0]), "records/folder.json: not a regular file");
    EXPECT_EQ(Describe(catalogue.Problems()[1]), "records/pipe.json: not a regular file");
    EXPECT_EQ(catalogue.Galaxies().size(), 1u);
}

} // namespace
} // namespace starlume
