#pragma once
// The content bootstrap of the scene at build index 1, and the registry of content holders. At
// start it builds the catalogue from the build's category keys (assets/scenes/packs.json), reads
// every pack already on the device (the writable copy, else a packaged one), registers the holder
// each carries, shows the progress per pack and overall, and then loads the menu scene. A pack
// downloaded later is registered at once (InitializeDownloadedAsset). A pack that cannot be read
// or whose category is not its key's counts as not on the device; nothing of it is used. Whenever
// a holder is registered or forgotten, PackChanged() says so with its category, so that a scene
// open at the time can follow (PackPresence.h).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ExpansionPack.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace sl {
class GameObject;
class Image;
class Text;
} // namespace sl

namespace starlume {

class AssetsHolder;
namespace packs {
class PackArchive;
}

class BundleManager : public sl::Behaviour {
    SL_COMPONENT(BundleManager, sl::Behaviour)
public:
    static BundleManager* instance();
    // Raised with a holder category once its holder is registered (a pack installed) or
    // forgotten (a pack removed).
    static sl::Event<const std::string&>& PackChanged();

    sl::Ref<sl::GameObject> loadingObject;
    sl::Ref<sl::Image> loadingBar; // its fill is the overall progress
    sl::Ref<sl::Text> loadingPercentText;
    bool isTestMode = false;
    int foundCount = 0;
    float downloadPercentage = 0;
    std::map<std::string, sl::Ref<AssetsHolder>> holderDictionary;
    std::vector<std::string> parentCategories;
    std::vector<std::string> keys; // registered categories, in registration order
    std::vector<sl::Ref<sl::Text>> percentTexts; // per pack, by catalogue position
    std::vector<sl::Ref<sl::Image>> loadingBars; // per pack, by catalogue position
    std::vector<std::string> dbEntries; // the build's catalogue keys, in order
    std::map<std::string, Korvin::ExpansionPack> expansionPackDictionary;

    // Builds the catalogue from dbEntries (keys only) and starts the bootstrap.
    void GetAssetListOffline();
    sl::Routine IEInitializeBundles();
    sl::Routine IEDelayedInit();
    // Marks each entry downloaded when its pack is on the device; returns how many are.
    int CheckForDownloadedAssets();
    // Registers every AssetsHolder of the loaded scenes under its own category.
    void InitializeAssetsHolder();
    // Registers the holder of a pack just installed under `key` (its holder category).
    AssetsHolder* InitializeDownloadedAsset(const std::string& key, std::shared_ptr<const packs::PackArchive> archive);
    // Forgets the holder registered under `category` (a pack removed) and destroys it; the scenes
    // draw their own bodies again. Nothing happens when none is registered.
    void ForgetHolder(const std::string& category);

    bool GetIsAssetAvailable(const std::string& assetName) const;
    AssetsHolder* GetHolder(const std::string& category) const;
    bool IsInitialized(const std::string& bundleName) const;
    bool HasObjects() const;
    Korvin::ExpansionPack* Entry(const std::string& key);

    // "07%": a progress of 0..1 as a whole percentage of at least two digits.
    static std::string PercentText(float progress);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void Register(const std::string& category, AssetsHolder* holder);
};

} // namespace starlume
