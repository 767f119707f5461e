// A catalogue child read into its entry: sizes, versions, addresses and digests as the hosted
// catalogue may hold them, good and bad, never throwing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/CatalogueEntry.h"
#include "content/PackNames.h"

namespace {

using nlohmann::json;
using starlume::Korvin::ExpansionPack;
using starlume::packs::ReadCatalogueEntry;

// Sixty-four characters, the length of a SHA-256 digest written in hex, and 'a' is a hex digit, so
// the reader takes it as well formed.
const std::string kDigest(64, 'a');

TEST(CatalogueEntry, SizesVersionsAddressesAndDigestsAreReadWithoutThrowing) {
    // The fields after child are what the pack must hold once it is read; problems is how many
    // complaints the reader returns, not which ones.
    struct Case {
        json child;
        long long size;
        int version;
        std::string url;
        bool hasDigest;
        std::size_t problems;
    };
    const std::string base = "http://127.0.0.1:4321";
    // Numbers may come as JSON numbers or as text, so 4321 and "4321" give the same size. A size
    // of -5 becomes 0 without complaint, while "lots" and the version 1.5 also become 0 but count
    // one problem each, hence 2.
    const Case cases[] = {
        {{{"FileSize", 4321}, {"Url", "/files/x.zip"}, {"Version", 3}, {"Sha256", kDigest}},
         4321,
         3,
         base + "/files/x.zip",
         true,
         0},
        {{{"FileSize", "4321"}, {"Url", "https://cdn.test/p.zip"}, {"Version", "2"}, {"Sha256", kDigest}},
         4321,
         2,
         "https://cdn.test/p.zip",
         true,
         0},
        {{{"FileSize", 0}, {"Url", "/files/x.zip"}, {"Sha256", kDigest}}, 0, 0, base + "/files/x.zip", true, 0},
        {{{"FileSize", -5}, {"Url", "/files/x.zip"}, {"Sha256", kDigest}}, 0, 0, base + "/files/x.zip", true, 0},
        {{{"FileSize", "lots"}, {"Version", 1.5}, {"Url", "/files/x.zip"}, {"Sha256", kDigest}},
         0,
         0,
         base + "/files/x.zip",
         true,
         2},
        {{{"FileSize", 10}, {"Url", "file:///etc/passwd"}, {"Sha256", kDigest}}, 10, 0, "", true, 1},
        {{{"FileSize", 10}, {"Url", "javascript:alert(1)"}, {"Sha256", "ABC"}}, 10, 0, "", false, 2},
        {{{"FileSize", 10}, {"Url", "//evil.test/x.zip"}}, 10, 0, "", false, 2},
        {{{"Version", 99999999999LL}, {"Url", 7}}, 0, 0, "", false, 2},
        {json::array({1, 2}), 0, 0, "", false, 1},
    };
    for (const Case& c : cases) {
        // A new pack for each case, so that a field the reader leaves alone shows its default and
        // not the value of the case before.
        ExpansionPack pack;
        pack.category = "comets";
        const auto problems = ReadCatalogueEntry(c.child, base, pack);
        EXPECT_EQ(pack.fileSize, c.size) << c.child.dump();
        EXPECT_EQ(pack.version, c.version) << c.child.dump();
        EXPECT_EQ(pack.url, c.url) << c.child.dump();
        EXPECT_EQ(!pack.sha256.empty(), c.hasDigest) << c.child.dump();
        EXPECT_EQ(problems.size(), c.problems) << c.child.dump();
    }
}

TEST(CatalogueEntry, PackKeysAreSafeFileNamesAndHolderCategoriesAreCapitalised) {
    for (const char* key : {"comets", "Probes_2", "deep-sky"}) EXPECT_TRUE(starlume::packs::IsPackKey(key)) << key;
    // A key becomes a file name in the packs folder, so separators, dots and spaces are refused
    // wherever they stand: "thumb_../../x" fails although it begins like a plain name.
    for (const char* key : {"", "..", "../../x", "a/b", "server/", ".staging", "a b", "thumb_../../x"})
        EXPECT_FALSE(starlume::packs::IsPackKey(key)) << key;
    EXPECT_EQ(starlume::packs::HolderCategoryFor("comets"), "Comets");
}

} // namespace
