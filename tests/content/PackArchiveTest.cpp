// Opening a pack checks it whole: what a damaged, hostile or mislabelled archive gets refused for,
// and what a good one gives.
#include <gtest/gtest.h>

#include <fstream>

#include "../hosted/HostedFixture.h"
#include "PackFixtures.h"
#include "content/PackArchive.h"

namespace {

using starlume::hosted::testing::ScratchFolder;
using starlume::packs::PackArchive;
using starlume::packs::PackLimits;
using namespace packtest;

// The category given to Open is the capitalised one of the manifest, while the file carries the
// lower-case key without an extension; the archive is known by its content, not by its name.
TEST(PackArchive, AGoodPackOpensAndReadsItsEntriesFromMemory) {
    ScratchFolder folder;
    const auto file = folder.path() / "comets";
    WriteZip(file, SmallPack("Comets"));
    std::string error;
    auto pack = PackArchive::Open(file, "Comets", error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->manifest().category, "Comets");
    ASSERT_EQ(pack->manifest().models.size(), 1u);
    EXPECT_EQ(pack->manifest().models[0].meshes.size(), 2u);
    EXPECT_EQ(pack->Read("models/rock.obj"), CubeObj());
    // A name the archive lacks gives an empty result, not an exception.
    EXPECT_FALSE(pack->Read("models/missing.obj"));
    // Nothing was extracted beside the archive.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(PackArchive, DamagedHostileAndMislabelledArchivesAreRefused) {
    ScratchFolder folder;
    // Cases that leave limits out run under the default PackLimits, so they are refused for their
    // content alone.
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::string expected; // a part of the reason
        PackLimits limits = {};
    };
    const std::string manifest = Manifest("Comets");
    // SmallPack holds three entries (manifest, model and clip), so a limit of two is passed by
    // one.
    PackLimits fewEntries;
    fewEntries.maxEntries = 2;
    // The clip alone unpacks to 4454 bytes, a 44-byte header and 2205 samples of two bytes, which
    // is well over 1000.
    PackLimits smallUnpacked;
    smallUnpacked.maxTotalBytes = 1000;
    const Case cases[] = {
        {"no manifest", {{"models/rock.obj", CubeObj()}}, "has no Objects.json"},
        {"climbs out", {{"Objects.json", manifest}, {"../evil.obj", "x"}}, "reaches outside"},
        {"climbs out inside", {{"Objects.json", manifest}, {"models/../../evil", "x"}}, "reaches outside"},
        {"absolute", {{"Objects.json", manifest}, {"/etc/evil", "x"}}, "reaches outside"},
        {"backslash", {{"Objects.json", manifest}, {"models\\..\\evil", "x"}}, "reaches outside"},
        {"drive letter", {{"Objects.json", manifest}, {"C:evil", "x"}}, "reaches outside"},
        {"other category", SmallPack("Galaxies"), "is not \"Comets\""},
        {"upper-cased key only", SmallPack("COMETS"), "is not \"Comets\""},
        {"missing model file", {{"Objects.json", manifest}, {"clips/rock.wav", TinyWav()}}, "does not hold"},
        {"manifest not JSON", {{"Objects.json", "<html>Not found</html>"}}, "not a JSON object"},
        {"two models of one name",
         {{"Objects.json", R"({"category": "Comets", "models": [{"name": "A", "meshes": [{"mesh": "cube"}]},
                                                                  {"name": "A", "meshes": [{"mesh": "cube"}]}]})"}},
         "two models"},
        {"too many entries", SmallPack("Comets"), "too many entries", fewEntries},
        {"unpacks too large", SmallPack("Comets"), "more than its limit", smallUnpacked},
    };
    for (const Case& c : cases) {
        // Each case reuses one path; WriteZip truncates it, so no entry of the previous case
        // survives.
        const auto file = folder.path() / "pack.zip";
        WriteZip(file, c.entries);
        std::string error;
        EXPECT_FALSE(PackArchive::Open(file, "Comets", error, c.limits)) << c.what;
        // The reason is checked as well as the refusal, because an archive turned down for some
        // other fault would otherwise pass the case.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PackArchive, CutTamperedAndNonZipFilesAndDuplicateNamesAreRefused) {
    ScratchFolder folder;
    const auto good = folder.path() / "good.zip";
    std::vector<Entry> entries = SmallPack("Comets");
    // The .bin ending makes WriteZip store this entry uncompressed, so its text can be found and
    // changed in the archive's raw bytes below.
    entries.push_back({"extra/raw.bin", "raw bytes of the pack"});
    WriteZip(good, entries);
    const std::string bytes = ReadAll(good);
    std::string error;

    const auto cut = folder.path() / "cut.zip";
    // A zip keeps its central directory at the end, so the first half of the file has entry data
    // but no directory to find it by.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(PackArchive::Open(cut, "Comets", error));

    const auto page = folder.path() / "page.zip";
    // What a failing proxy may send in place of the file: readable text with no zip structure at
    // all.
    std::ofstream(page, std::ios::binary) << "<html><body>502 Bad Gateway</body></html>";
    EXPECT_FALSE(PackArchive::Open(page, "Comets", error));
    EXPECT_NE(error.find("not a readable zip"), std::string::npos) << error;

    // A byte of an entry flipped: the archive opens, but the entry does not read back intact.
    std::string flipped = bytes;
    const auto at = flipped.find("raw bytes");
    ASSERT_NE(at, std::string::npos);
    // One letter for another keeps every length and offset right, so the zip structure stays sound
    // and just the entry's CRC-32 no longer matches its data.
    flipped[at] = 'R';
    const auto tampered = folder.path() / "tampered.zip";
    std::ofstream(tampered, std::ios::binary) << flipped;
    auto opened = PackArchive::Open(tampered, "Comets", error);
    // Both outcomes are accepted: Open may already refuse the archive, and if it does not, reading
    // the changed entry must fail.
    if (opened) {
        EXPECT_FALSE(opened->Read("extra/raw.bin"));
    }

    const auto twice = folder.path() / "twice.zip";
    // Both names are 12 characters long, as the helper needs. The two manifests name different
    // categories, so which one counts would depend on the entry that a reader happens to pick.
    WriteZipWithDuplicate(twice, {"Objects.json", Manifest("Comets")}, {"Objects.jsox", Manifest("Galaxies")});
    EXPECT_FALSE(PackArchive::Open(twice, "Comets", error));
}

TEST(PackArchive, EntryNamesThatStayInsideThePack) {
    // A trailing slash is allowed because zip archives mark folders that way, so "a/b/c/" is a
    // folder entry.
    for (const char* name : {"Objects.json", "models/rock.obj", "clips/Voyager 1.wav", "a/b/c/"})
        EXPECT_TRUE(starlume::packs::IsContainedEntryName(name)) << name;
    // "a/../b" would resolve to a place inside the pack, yet it is refused too: the rule looks at
    // the parts of the name and not at where they lead. Empty parts, "." parts, backslashes,
    // colons and control characters fail in the same way.
    for (const char* name : {"", "/", "..", "../a", "a/../b", "a//b", "./a", "a\\b", "c:x", "a\x01"})
        EXPECT_FALSE(starlume::packs::IsContainedEntryName(name)) << name;
}

#ifdef STARLUME_GENERATED_PACKS
// The packs this build made with starlume-pack open as packs of their own category.
TEST(PackArchive, TheBuildsPacksOpenUnderTheirCategory) {
    for (const char* key : {"comets", "galaxies", "nebulae", "probes"}) {
        const auto file = std::filesystem::path(STARLUME_GENERATED_PACKS) / (std::string(key) + ".zip");
        // GTEST_SKIP returns from the whole test, so the first pack that is absent ends the loop
        // and the keys after it are not looked at.
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "this build made no packs";
        std::string category = key;
        // Turns the key into the category its manifest must carry: "comets" becomes "Comets".
        category[0] = static_cast<char>(std::toupper(category[0]));
        std::string error;
        auto pack = PackArchive::Open(file, category, error);
        ASSERT_TRUE(pack) << key << ": " << error;
        EXPECT_FALSE(pack->manifest().models.empty()) << key;
        // Compares the counts alone: as many clips as models.
        EXPECT_EQ(pack->manifest().clips.size(), pack->manifest().models.size()) << key;
    }
}
#endif

} // namespace
