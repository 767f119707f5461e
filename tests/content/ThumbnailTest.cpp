// The picture cache against a real server on loopback: only plain names reach the cache folder,
// only a 200 answer that decodes is kept, a damaged cached file is fetched again, a cached
// picture is shown without the network, and the cache keeps to its cap.
#include <gtest/gtest.h>

#include <fstream>

#include "../hosted/HostedFixture.h"
#include "PackFixtures.h"
#include "content/ThumbnailManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Folders.h"
#include "engine/ui/Graphic.h"

namespace packtest {
namespace {

using starlume::ThumbnailManager;
using starlume::hosted::testing::StepUntil;

// A 1x1 PNG.
const std::string kPng =
    std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\r"
                "IDATx\x9c"
                "c\xf8\xcf\xc0\xf0\x1f\0\x05\0\x01\xff\x89\x99=\x1d\0\0\0\0IEND\xae"
                "B`\x82",
                69);

class ThumbnailTest : public starlume::hosted::testing::HostedTest {
protected:
    void SetUp() override {
        HostedTest::SetUp();
        sl::Folders::SetDataFolder(clientFolder.path() / "app");
        std::filesystem::create_directories(server->options().dataFolder / "files");
        std::ofstream(server->options().dataFolder / "files" / "comets.png", std::ios::binary) << kPng;
        std::ofstream(server->options().dataFolder / "files" / "page.png") << "<html>not a picture</html>";
        sl::Scene& scene = *world.scenes().CreateScene("Pictures");
        pictures = sl::GameObject::CreateIn(scene, "ThumbnailManager")->AddComponent<ThumbnailManager>();
        image = sl::GameObject::CreateIn(scene, "Image", nullptr, true)->AddComponent<sl::Image>();
        world.Step();
    }
    void TearDown() override {
        world.scenes().UnloadAll();
        sl::Folders::SetDataFolder({});
        HostedTest::TearDown();
    }
    std::filesystem::path Cached(const std::string& name) const {
        return sl::Folders::DataFolder() / "thumbs" /
               ThumbnailManager::CacheFileName(ThumbnailManager::Kind::Thumbnail, name);
    }
    bool Settled() {
        return StepUntil(world, [&] { return pictures->queued == 0 && !pictures->IsRoutineRunning("IERunQueue"); });
    }
    ThumbnailManager* pictures = nullptr;
    sl::Image* image = nullptr;
};

TEST_F(ThumbnailTest, APictureIsKeptOnlyAfterAGoodAnswerAndThenServedWithoutTheNetwork) {
    pictures->SetThumbnail(image, server->url() + "/files/missing.png", "comets");
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(std::filesystem::exists(Cached("comets"))) << "a 404 is not a picture";
    pictures->SetThumbnail(image, server->url() + "/files/page.png", "comets");
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(std::filesystem::exists(Cached("comets"))) << "an answer that does not decode is not kept";
    EXPECT_TRUE(image->sprite.empty());

    pictures->SetThumbnail(image, server->url() + "/files/comets.png", "comets");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ReadAll(Cached("comets")), kPng);
    EXPECT_EQ(image->sprite, "data:thumbs/thumb_comets.jpg");

    server->Stop();
    image->sprite.clear();
    pictures->SetThumbnail(image, "http://127.0.0.1:9/elsewhere.png", "comets");
    EXPECT_EQ(image->sprite, "data:thumbs/thumb_comets.jpg") << "shown at once from the cache";
    EXPECT_EQ(pictures->queued, 0);
}

TEST_F(ThumbnailTest, ADamagedCachedPictureIsFetchedAgainAndHostileNamesStayInTheFolder) {
    std::filesystem::create_directories(Cached("comets").parent_path());
    std::ofstream(Cached("comets")) << "damaged";
    pictures->SetThumbnail(image, server->url() + "/files/comets.png", "comets");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ReadAll(Cached("comets")), kPng);

    for (const std::string name : {"../../escape", "/etc/passwd", "a/b", ".."}) {
        const std::string file = ThumbnailManager::CacheFileName(ThumbnailManager::Kind::Thumbnail, name);
        EXPECT_EQ(file.find('/'), std::string::npos) << name;
        EXPECT_EQ(file.find(".."), std::string::npos) << name;
    }
    pictures->SetThumbnail(image, server->url() + "/files/comets.png", "../../escape");
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(std::filesystem::exists(clientFolder.path() / "escape.jpg"));
    EXPECT_TRUE(std::filesystem::exists(Cached("../../escape")));
    EXPECT_EQ(Cached("../../escape").parent_path(), sl::Folders::DataFolder() / "thumbs");
}

TEST_F(ThumbnailTest, TheCacheKeepsTheNewestPicturesUpToItsCap) {
    pictures->cacheCap = 2;
    for (const char* name : {"one", "two", "three"}) {
        pictures->SetThumbnail(image, server->url() + "/files/comets.png", name);
        ASSERT_TRUE(Settled());
        // Files written within one clock tick would tie; the order is what counts.
        std::filesystem::last_write_time(Cached(name), std::filesystem::file_time_type::clock::now());
    }
    EXPECT_FALSE(std::filesystem::exists(Cached("one")));
    EXPECT_TRUE(std::filesystem::exists(Cached("two")));
    EXPECT_TRUE(std::filesystem::exists(Cached("three")));
}

TEST_F(ThumbnailTest, OnlyWebAddressesAreFetched) {
    std::ofstream(clientFolder.path() / "local.png", std::ios::binary) << kPng;
    pictures->SetThumbnail(image, "file://" + (clientFolder.path() / "local.png").string(), "local");
    EXPECT_EQ(pictures->queued, 0);
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(std::filesystem::exists(Cached("local")));
}

} // namespace
} // namespace packtest
