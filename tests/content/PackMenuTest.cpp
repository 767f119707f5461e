// The packs of the menu as the application runs them over a real server on loopback: the
// bootstrap, a module button that downloads its pack with its progress and turns green, the
// pack's explorer showing the pack's models, a tampered pack, a second start that registers what
// is installed.
#include <gtest/gtest.h>

#include <fstream>

#include "PackServerFixture.h"
#include "account/DatabaseManager.h"
#include "content/AssetsHolder.h"
#include "content/BundleManager.h"
#include "content/INonARObject.h"
#include "content/ObjectAssetGetter.h"
#include "content/PackFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/services/Device.h"
#include "engine/services/Folders.h"
#include "engine/testing/ObjectPath.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "explorer/stars/Controller_Stars.h"
#include "modules/ExpansionSetAlertBox.h"
#include "modules/ModuleCategoryButton.h"
#include "modules/PackBody.h"
#include "platform/hosted/HostedServices.h"
#include "scenes/SceneRegistry.h"
#include "shell/AlertBox.h"

namespace packtest {
namespace {

using starlume::BundleManager;
using starlume::ModuleCategoryButton;
using starlume::hosted::HostedServices;
using starlume::hosted::testing::StepUntil;

// Path of the button in the scene hierarchy. Its last word is the pack's key in lower case, and
// the tests that take the key as a parameter build the same path from it.
constexpr const char* kComets = "Main Menu/PacksCanvas/AssetDownloadMenu/Group Solar system/Module comets";

// Runs the application's own scenes against the server of the base fixture. A test publishes its
// packs, calls Start, and then presses buttons and steps the world until the state it waits for
// appears.
class PackMenuTest : public PackServerTest {
protected:
    void SetUp() override {
        // The base comes first because it provides the server whose address the hosted services
        // are given.
        PackServerTest::SetUp();
        HostedServices::Install(starlume::hosted::HostedConfig{server->url()});
        starlume::RegisterScenes(world.scenes());
    }
    void TearDown() override {
        // The reverse of SetUp: scenes are unloaded while the hosted services and the world they
        // use are still there.
        world.scenes().UnloadAll();
        HostedServices::Uninstall();
        PackServerTest::TearDown();
    }

    // Starts as the application does after its title: the bootstrap, then the menu.
    void Start() {
        ASSERT_TRUE(world.scenes().LoadScene("Content Bootstrap"));
        // The bootstrap leads to the menu scene by itself over a number of steps, so the test
        // waits for that scene instead of loading it.
        ASSERT_TRUE(StepUntil(world, [&] { return world.scenes().IsLoaded("Combined AR Scene"); }));
    }
    static sl::GameObject* Find(const std::string& path) { return sl::ResolvePath(path).object; }
    // The path must lead to an object that has a ModuleCategoryButton, as the result is
    // dereferenced; the expectation prints a path that does not resolve.
    ModuleCategoryButton& Module(const char* path) {
        sl::GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go->GetComponent<ModuleCategoryButton>();
    }
    // Follows the user's way to a download: open the packs menu, click the module, confirm in the
    // window. The click on a module that is not installed just opens the window, and the download
    // is asked for by OnClickDownload.
    void OpenMenuAndConfirm(ModuleCategoryButton& module) {
        Find("Main Menu/ShellCanvas/PacksButton")->GetComponent<sl::Button>()->Press();
        world.Step();
        module.OnClick();
        auto* window = starlume::Korvin::ExpansionSetAlertBox::Instance();
        ASSERT_TRUE(window && window->isOpen());
        window->OnClickDownload();
    }
    // Gives an empty text when there is no alert box or it is closed, so a wait can compare the
    // message at each step without checking for the box.
    std::string AlertMessage() const {
        auto* box = starlume::Korvin::AlertBox::Instance();
        return box && box->isOpen() ? box->messageText->text : std::string();
    }
};

TEST_F(PackMenuTest, AModuleDownloadsItsPackTurnsGreenAndItsSceneShowsThePacksModels) {
    // The filler is 1 << 20 bytes, one mebibyte, and its .bin ending keeps it uncompressed. The
    // repeated letter would otherwise shrink to almost nothing and the download could end before
    // any percentage was seen.
    std::vector<Entry> entries = {{"Objects.json", Manifest("Comets", "Halley", "Halley")},
                                  {"models/rock.obj", CubeObj()},
                                  {"clips/rock.wav", TinyWav()},
                                  {"extra/filler.bin", std::string(1 << 20, 'f')}};
    Publish("comets", entries);
    Start();
    ModuleCategoryButton& comets = Module(kComets);
    EXPECT_FALSE(comets.isRegistered());
    OpenMenuAndConfirm(comets);
    // Confirming again before the download starts queues it once.
    comets.InitializeDownload();
    // Two requests, one from the window and one direct, count as one queued download.
    EXPECT_EQ(starlume::Korvin::DatabaseManager::instance()->queuedDownloads, 1);

    // Collects the percentage texts in the order they appear, adding one only when it differs from
    // the last, so a text that stays for several steps is listed once.
    std::vector<std::string> shown;
    ASSERT_TRUE(StepUntil(world, [&] {
        if (comets.isDownloading && comets.downloadPercent->gameObject()->activeSelf())
            if (shown.empty() || shown.back() != comets.downloadPercent->text)
                shown.push_back(comets.downloadPercent->text);
        // Both conditions are needed: the pack must be registered and the button must also have
        // finished its own download, since the colour and icon are checked right after.
        return comets.isRegistered() && !comets.isDownloading;
    }));
    ASSERT_FALSE(shown.empty()) << "the percentage shows while the pack downloads";
    // The last text seen while the download was still marked as running, so the button must show
    // the full value before it hides the percentage.
    EXPECT_EQ(shown.back(), "100.0%");
    EXPECT_EQ(comets.buttonImage->color, sl::Color::Green());
    EXPECT_FALSE(comets.downloadImage->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(starlume::packs::PacksFolder() / "comets"));
    // The file is named by the key "comets", but the registered holder goes by the category
    // "Comets".
    EXPECT_EQ(BundleManager::instance()->keys, std::vector<std::string>{"Comets"});

    // The next click opens the module's explorer: a body the pack has takes the pack's model and
    // clip, and its own model is drawn no more (its collider stays for picking and zoom); a body
    // the pack lacks keeps its own model and narration.
    comets.OnClick();
    ASSERT_TRUE(StepUntil(world, [&] { return world.scenes().IsLoaded("Scene_Comets"); }));
    world.Step();
    auto getter = [](const std::string& name) {
        return Find("Scene_Comets/Bodies/" + name)->GetComponent<starlume::ObjectAssetGetter>();
    };
    // Looks at the renderer's enabled flag and not at whether the object is active, because the
    // fallback object has to stay active for its collider.
    auto drawnItself = [](const starlume::ObjectAssetGetter* body) {
        return body->fallbackModel->GetComponent<sl::MeshRenderer>()->enabled();
    };
    auto* halley = getter("Halley");
    ASSERT_TRUE(halley->model.get());
    EXPECT_EQ(halley->audioClip ? halley->audioClip->name : "", "Halley");
    std::vector<std::string> meshes;
    for (auto* mesh : halley->model->GetComponentsInChildren<sl::MeshRenderer>(true)) meshes.push_back(mesh->mesh);
    // The order follows the manifest. A mesh file of the pack is named "pack:", the category, and
    // the path within the archive, which keeps equal paths of different packs apart; the built-in
    // sphere keeps its plain name.
    EXPECT_EQ(meshes, (std::vector<std::string>{"pack:Comets/models/rock.obj", "sphere"}));
    EXPECT_FALSE(drawnItself(halley));
    EXPECT_TRUE(halley->fallbackModel->GetComponent<sl::SphereCollider>()->enabled());
    sl::GameObject* note = Find("Scene_Comets/Explorer Canvas/Top Row/Pack Note");
    // The note may be missing or inactive; both count as not shown.
    EXPECT_FALSE(note && note->activeInHierarchy()) << "no download line once installed";

    starlume::Controller_Stars::instance()->SetSliderFocus(1);
    world.Step(2);
    auto* other = getter("Churyumov-Gerasimenko");
    EXPECT_FALSE(other->model.get());
    EXPECT_TRUE(drawnItself(other));
    // Compares pointers, so the body must use its very own clip and not another one of the same
    // name.
    EXPECT_EQ(other->audioClip, other->fallbackClip);
    EXPECT_EQ(other->GetComponent<starlume::Star>()->audioClip_vo(), other->fallbackClip);
}

// A pack that finishes downloading while its explorer is open is taken at once, the scene not
// opened again: the body the pack has wears the pack's model and speaks its clip, and the download
// line goes. The pack forgotten, the line and the body's own model and clip come back.
struct OpenExplorer {
    // The key names the pack's file and menu module, the category is the manifest's and the
    // holder's, and the button is the one in the menu panel that opens the scene. The body is a
    // name under the scene's Bodies, and also names the model and clip of the pack published for
    // it. The note is a full path, since the explorers keep theirs in different places.
    const char *key, *category, *button, *scene, *body, *note;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OpenExplorer; without it a failure would print the raw bytes of the pointers.
void PrintTo(const OpenExplorer& c, std::ostream* out) { *out << c.scene; }

class PackArrivingTest : public PackMenuTest, public ::testing::WithParamInterface<OpenExplorer> {};

TEST_P(PackArrivingTest, AnOpenExplorerTakesItsPackTheMomentItIsInstalledAndLetsItGo) {
    const OpenExplorer& c = GetParam();
    // The model and the clip both carry the body's name, which is how the body finds them in the
    // pack.
    Publish(c.key, {{"Objects.json", Manifest(c.category, c.body, c.body)},
                    {"models/rock.obj", CubeObj()},
                    {"clips/rock.wav", TinyWav()}});
    Start();
    Find("Main Menu/ShellCanvas/ModeBar/NonARButton")->GetComponent<sl::Button>()->Press();
    world.Step();
    Find(std::string("Main Menu/ShellCanvas/NonARPanel/") + c.button)->GetComponent<sl::Button>()->Press();
    ASSERT_TRUE(StepUntil(world, [&] { return world.scenes().IsLoaded(c.scene); }));
    world.Step(2);
    // Kept to the end of the test: the same pointer is compared after the install to show that the
    // scene was not built anew.
    sl::GameObject* body = Find(std::string(c.scene) + "/Bodies/" + c.body);
    ASSERT_TRUE(body);
    auto* getter = body->GetComponent<starlume::ObjectAssetGetter>();
    starlume::INonARObject* speaker = body->GetComponent<starlume::Star>();
    // The bodies of one explorer speak through a Star and those of another through a PackBody.
    // Both are reached as INonARObject, so the checks below need not know which it is.
    if (!speaker) speaker = body->GetComponent<starlume::PackBody>();
    sl::GameObject* note = Find(c.note);
    ASSERT_TRUE(getter && speaker && note);
    // The fallback model may consist of several parts, so one enabled renderer is enough to count
    // as drawn, and "not drawn" means that all of them are off.
    auto ownModelDrawn = [&] {
        for (auto* drawn : getter->fallbackModel->GetComponentsInChildren<sl::MeshRenderer>())
            if (drawn->enabled()) return true;
        return false;
    };
    // The state before the install is checked first, since the later checks would prove nothing if
    // the pack's model were already there.
    EXPECT_TRUE(note->activeInHierarchy());
    EXPECT_FALSE(getter->model.get());
    EXPECT_TRUE(ownModelDrawn());

    const std::string module =
        std::string("Main Menu/PacksCanvas/AssetDownloadMenu/Group Solar system/Module ") + c.key;
    ModuleCategoryButton& button = Module(module.c_str());
    // The packs menu is used while the explorer stays loaded, so the pack arrives under an open
    // scene.
    OpenMenuAndConfirm(button);
    ASSERT_TRUE(StepUntil(world, [&] { return button.isRegistered() && !button.isDownloading; }));
    world.Step();
    ASSERT_EQ(Find(std::string(c.scene) + "/Bodies/" + c.body), body) << "the same scene, not opened again";
    EXPECT_FALSE(note->activeInHierarchy());
    ASSERT_TRUE(getter->model.get());
    // The first renderer found is that of the first mesh in the manifest, the pack's OBJ file.
    EXPECT_EQ(getter->model->GetComponentInChildren<sl::MeshRenderer>()->mesh,
              std::string("pack:") + c.category + "/models/rock.obj");
    EXPECT_FALSE(ownModelDrawn());
    ASSERT_TRUE(speaker->audioClip_vo());
    EXPECT_EQ(speaker->audioClip_vo()->name, c.body);

    // Takes the category, "Comets", and not the key. One step later the button, the note and the
    // body must all have noticed, without anyone reloading the scene.
    BundleManager::instance()->ForgetHolder(c.category);
    world.Step();
    EXPECT_FALSE(button.isRegistered());
    EXPECT_TRUE(note->activeInHierarchy());
    EXPECT_FALSE(getter->model.get());
    EXPECT_TRUE(ownModelDrawn());
    EXPECT_EQ(speaker->audioClip_vo(), getter->fallbackClip);
}

INSTANTIATE_TEST_SUITE_P(Explorers, PackArrivingTest,
                         ::testing::Values(OpenExplorer{"comets", "Comets", "Comets", "Scene_Comets", "Halley",
                                                        "Scene_Comets/Explorer Canvas/Top Row/Pack Note"},
                                           OpenExplorer{"probes", "Probes", "Expansion1", "Scene_Expansion1",
                                                        "Voyager 1", "Scene_Expansion1/Canvas/PackNote"}),
                         [](const ::testing::TestParamInfo<OpenExplorer>& info) {
                             // Names each test after its key; GoogleTest accepts only letters,
                             // digits and underscores here and needs the names to differ.
                             return std::string(info.param.key);
                         });

TEST_F(PackMenuTest, ATamperedPackSaysDownloadFailedLeavesNoFileAndCanBeTriedAgain) {
    const auto entry = Publish("comets", SmallPack("Comets"));
    std::string bytes = ReadAll(ServedFile(entry));
    // XOR with 0x20 flips one bit, so the byte surely changes while the file keeps its size; the
    // catalogue still holds the digest of the file as published.
    bytes[bytes.size() / 2] ^= 0x20;
    std::ofstream(ServedFile(entry), std::ios::binary | std::ios::trunc) << bytes;
    Start();
    ModuleCategoryButton& comets = Module(kComets);
    OpenMenuAndConfirm(comets);
    ASSERT_TRUE(StepUntil(world, [&] { return AlertMessage() == "DOWNLOAD FAILED"; }));
    EXPECT_FALSE(comets.isDownloading);
    EXPECT_FALSE(comets.isRegistered());
    EXPECT_EQ(PackFiles(), std::vector<std::string>{});
    // The failed pack must not be registered either, so the module can be asked for again.
    EXPECT_TRUE(BundleManager::instance()->keys.empty());
}

TEST_F(PackMenuTest, ASecondStartRegistersTheInstalledPacksAndSkipsADamagedOne) {
    std::filesystem::create_directories(starlume::packs::PacksFolder());
    // Puts the pack in place by hand under its bare key, as a download would have left it, so
    // nothing has to be published.
    WriteZip(starlume::packs::PacksFolder() / "comets", SmallPack("Comets"));
    std::ofstream(starlume::packs::PacksFolder() / "galaxies") << "<html>502</html>";
    Start();
    BundleManager& bundles = *BundleManager::instance();
    // Counts the files found, the damaged one included, while keys lists just those that opened:
    // two found, one registered.
    EXPECT_EQ(bundles.foundCount, 2);
    EXPECT_EQ(bundles.keys, std::vector<std::string>{"Comets"});
    // The progress must reach 1 even though one of the two files was refused, or a bad file would
    // keep the start waiting.
    EXPECT_FLOAT_EQ(bundles.downloadPercentage, 1.f);
    EXPECT_TRUE(bundles.Entry("comets")->isLoaded);
    // A file that does not open as a pack counts as not downloaded, so its module can offer the
    // download again.
    EXPECT_FALSE(bundles.Entry("galaxies")->isDownloaded);
    EXPECT_TRUE(Module(kComets).isRegistered());
    // The damaged file stays where it was: nothing installed is removed at start.
    EXPECT_TRUE(std::filesystem::exists(starlume::packs::PacksFolder() / "galaxies"));
}

TEST_F(PackMenuTest, ADownloadAskedForOfflineOrWithoutTheCatalogueSaysSoAndCanBeAskedAgain) {
    Publish("comets", SmallPack("Comets"));
    Start();
    ModuleCategoryButton& comets = Module(kComets);
    auto& network = sl::Device::Shared().network;
    // Pretends that the device has no network while the server still runs, so the message comes
    // from the reachability check and not from a failed request.
    network.SetOverride(sl::NetworkReachability::NotReachable);
    comets.InitializeDownload();
    ASSERT_TRUE(StepUntil(world, [&] { return AlertMessage() == "NO INTERNET CONNECTION DETECTED"; }));
    // Clearing the override matters beyond this step: the device is shared, and the next request
    // must get past the reachability check to reach the stopped server.
    network.SetOverride(std::nullopt);

    server->Stop();
    comets.InitializeDownload();
    ASSERT_TRUE(StepUntil(world, [&] { return AlertMessage() == "FAILED TO CHECK ONLINE"; }));
    auto* database = starlume::Korvin::DatabaseManager::instance();
    // The failed check must clear its running flag, or the request after the restart would find an
    // update that never ends.
    EXPECT_FALSE(database->isUpdating);
    EXPECT_EQ(database->queuedDownloads, 1) << "the download waits for the catalogue";

    server->Restart();
    // The same button asks a third time. The catalogue now loads, the waiting download runs, and
    // the queue goes back to 0.
    comets.InitializeDownload();
    ASSERT_TRUE(StepUntil(world, [&] { return comets.isRegistered(); }));
    EXPECT_EQ(database->queuedDownloads, 0);
}

TEST_F(PackMenuTest, OneDownloadOfAKeyRunsAtATimeWhicheverButtonAsks) {
    Publish("comets", SmallPack("Comets"));
    Start();
    auto* database = starlume::Korvin::DatabaseManager::instance();
    // Another button of the key has its download running.
    ASSERT_TRUE(database->BeginDownload("comets"));
    ModuleCategoryButton& comets = Module(kComets);
    comets.InitializeDownload();
    // An updated catalogue and an empty queue together mean that the button's request was taken up
    // and dropped, not that it is still waiting.
    ASSERT_TRUE(StepUntil(world, [&] { return database->isDatabaseUpdated && database->queuedDownloads == 0; }));
    // A few more steps give a wrongly started download the time to show itself before the checks.
    world.Step(3);
    EXPECT_FALSE(comets.isDownloading);
    // No staging folder means that not even the first byte of a second download was written.
    EXPECT_FALSE(std::filesystem::exists(starlume::packs::StagingFolder()));
    // Frees the key; until then BeginDownload holds it for the other button. The same button may
    // then ask again and get the pack.
    database->EndDownload("comets");
    comets.InitializeDownload();
    ASSERT_TRUE(StepUntil(world, [&] { return comets.isRegistered(); }));
}

// The whole part is padded to two digits, so 0.07 gives "07%" and 0.071 gives "07.1%" on the
// button, which adds one decimal. The fraction is limited to 1: an input of 4 gives "100%" and not
// "400%".
TEST(PackProgressTexts, PercentagesKeepTheirDigits) {
    EXPECT_EQ(BundleManager::PercentText(0.07f), "07%");
    EXPECT_EQ(BundleManager::PercentText(4.f), "100%");
    EXPECT_EQ(ModuleCategoryButton::PercentText(0.071f), "07.1%");
    EXPECT_EQ(ModuleCategoryButton::PercentText(0), "00.0%");
    EXPECT_EQ(ModuleCategoryButton::PercentText(1), "100.0%");
}

} // namespace
} // namespace packtest
