// Downloads of packs from a real server on loopback: installed only when whole and checked,
// resumed after a cut, and nothing left behind when they fail.
#include <gtest/gtest.h>

#include <fstream>

#include "PackServerFixture.h"
#include "content/PackDownload.h"
#include "content/PackFolder.h"

namespace packtest {
namespace {

using starlume::hosted::testing::StepUntil;
using starlume::Korvin::ExpansionPack;
using starlume::packs::PackDownload;

// Adds one helper to the server fixture: it drives a download to its end by stepping the world,
// since nothing here runs unless it is polled.
class PackDownloadTest : public PackServerTest {
protected:
    // Polls once in each check of StepUntil until the state leaves Downloading. A download that
    // does not end fails the expectation here, and the state returned then makes the caller's
    // comparison fail too.
    PackDownload::State Run(PackDownload& download) {
        download.Start();
        EXPECT_TRUE(StepUntil(world, [&] {
            download.Poll();
            return download.state() != PackDownload::State::Downloading;
        })) << "the download did not end";
        return download.state();
    }
};

TEST_F(PackDownloadTest, AWholeVerifiedPackIsInstalledInThePacksFolder) {
    const ExpansionPack entry = Publish("comets", SmallPack("Comets"));
    ASSERT_TRUE(PackDownload::CanDownload(entry)) << entry.url;
    // The catalogue gives an address relative to the server, and the entry must already hold the
    // full one, because PackDownload is given nothing but the entry.
    EXPECT_TRUE(entry.url.starts_with(server->url() + "/files/")) << "the relative address resolves";
    PackDownload download(entry);
    ASSERT_EQ(Run(download), PackDownload::State::Installed) << download.problem();
    EXPECT_EQ(download.fraction(), 1.f);
    auto archive = download.TakeArchive();
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->manifest().category, "Comets");
    EXPECT_EQ(PackFiles(), std::vector<std::string>{"comets"});
    // Byte for byte the served file: the archive is installed as it came, neither unpacked nor
    // rewritten.
    EXPECT_EQ(ReadAll(starlume::packs::PacksFolder() / "comets"), ReadAll(ServedFile(entry)));
}

TEST_F(PackDownloadTest, TamperedTruncatedAndMislabelledDownloadsLeaveNothingBehind) {
    // make is a function so that publishing waits for the case's turn. Each case publishes the
    // same key, "comets", and filling the array with finished entries would let the later cases
    // disturb what the earlier ones serve.
    struct Case {
        const char* what;
        std::function<ExpansionPack()> make;
    };
    const Case cases[] = {
        {"a digest that is not the file's",
         [&] {
             ExpansionPack e = Publish("comets", SmallPack("Comets"));
             // Swaps the first digit for another hex digit, 'a' for 'b' and anything else for 'a',
             // so the digest is still well formed but surely wrong.
             e.sha256[0] = e.sha256[0] == 'a' ? 'b' : 'a';
             return e;
         }},
        {"a file cut short on the server",
         [&] {
             ExpansionPack e = Publish("comets", SmallPack("Comets"));
             const std::string bytes = ReadAll(ServedFile(e));
             // The entry was made before the cut, so it still describes the whole file while the
             // server now holds half of it.
             std::ofstream(ServedFile(e), std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
             return e;
         }},
        {"another category's archive", [&] { return Publish("comets", SmallPack("Galaxies")); }},
        {"an archive without its manifest",
         [&] {
             return Publish("comets", {{"models/rock.obj", CubeObj()}});
         }},
        {"a page where the pack should be",
         [&] {
             ExpansionPack e = Publish("comets", SmallPack("Comets"));
             // The entry keeps its valid digest and key; just the address leads to a file the
             // server does not have.
             e.url = server->url() + "/files/missing.zip";
             return e;
         }},
    };
    for (const Case& c : cases) {
        PackDownload download(c.make());
        EXPECT_EQ(Run(download), PackDownload::State::Failed) << c.what;
        EXPECT_FALSE(download.TakeArchive()) << c.what;
        // Checked after each case, so a leftover is blamed on the case that made it.
        EXPECT_EQ(PackFiles(), std::vector<std::string>{}) << c.what << " left files behind";
    }
}

TEST_F(PackDownloadTest, ACutDownloadResumesWithARangeRequestAndIsVerified) {
    std::vector<Entry> entries = SmallPack("Comets");
    entries.push_back({"clips/long.wav", std::string(300000, 'n')});
    const ExpansionPack entry = Publish("comets", entries);
    const std::string whole = ReadAll(ServedFile(entry));
    // What a cut left: the first part of the file in the staged part.
    const auto staged = *starlume::packs::StagedPackFile("comets", entry.sha256);
    std::filesystem::create_directories(staged.parent_path());
    // The staged name is built from the key and the digest, and the unfinished part adds ".part"
    // to it. A new PackDownload finds the part by that name, with no other record of the earlier
    // attempt.
    std::ofstream(staged.string() + ".part", std::ios::binary) << whole.substr(0, whole.size() / 3);

    PackDownload resumed(entry);
    ASSERT_EQ(Run(resumed), PackDownload::State::Installed) << resumed.problem();
    EXPECT_EQ(ReadAll(starlume::packs::PacksFolder() / "comets"), whole);
    EXPECT_EQ(PackFiles(), std::vector<std::string>{"comets"});

    // A part that is no prefix of the file resumes too, and the digest catches it.
    std::filesystem::remove(starlume::packs::PacksFolder() / "comets");
    std::ofstream(staged.string() + ".part", std::ios::binary) << std::string(whole.size() / 3, 'x');
    PackDownload spoiled(entry);
    EXPECT_EQ(Run(spoiled), PackDownload::State::Failed);
    EXPECT_EQ(PackFiles(), std::vector<std::string>{});
    // This passes only if the failed attempt also removed its staged part; otherwise the new
    // download would resume from the same wrong bytes and fail on the digest again.
    PackDownload again(entry);
    EXPECT_EQ(Run(again), PackDownload::State::Installed) << again.problem();
}

TEST_F(PackDownloadTest, AnOfflineServerFailsTheDownloadAndKeepsNothingInstalled) {
    const ExpansionPack entry = Publish("comets", SmallPack("Comets"));
    server->Stop();
    PackDownload download(entry);
    EXPECT_EQ(Run(download), PackDownload::State::Failed);
    EXPECT_FALSE(std::filesystem::exists(starlume::packs::PacksFolder() / "comets"));
    server->Restart();
    // The entry was published before the stop and holds a full address, so this also needs Restart
    // to bring the server back at the same address.
    PackDownload later(entry);
    EXPECT_EQ(Run(later), PackDownload::State::Installed) << later.problem();
}

TEST_F(PackDownloadTest, KeysWithoutAHostedEntryOrThatAreNotPlainNamesAreNotDownloaded) {
    ExpansionPack none;
    none.category = "comets"; // the key of the build, no hosted details
    EXPECT_FALSE(PackDownload::CanDownload(none));
    ExpansionPack hostile = Publish("comets", SmallPack("Comets"));
    // All other fields stay those of a valid entry, so the refusal can come from the key alone.
    hostile.category = "../../server";
    EXPECT_FALSE(PackDownload::CanDownload(hostile));
    // Starting without asking CanDownload first must be harmless: the download ends as Failed and
    // writes nothing.
    PackDownload refused(hostile);
    EXPECT_EQ(Run(refused), PackDownload::State::Failed);
    EXPECT_EQ(PackFiles(), std::vector<std::string>{});
}

} // namespace
} // namespace packtest
