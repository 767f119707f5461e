#include "content/BundleManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/AssetsHolder.h"
#include "content/PackArchive.h"
#include "content/PackFolder.h"
#include "content/PackHolder.h"
#include "content/PackNames.h"
#include "content/SceneNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/world/World.h"

namespace starlume {
namespace {
BundleManager*& Slot() { return sl::WorldLocal<BundleManager, BundleManager*>(); }
constexpr std::string_view kMenuScene = scene_names::kMainMenu;

nlohmann::json EntryJson(const Korvin::ExpansionPack& p) {
    return {{"category", p.category}, {"isDownloaded", p.isDownloaded},
            {"isLoaded", p.isLoaded}, {"version", p.version},
            {"url", p.url},           {"fileSize", p.fileSize},
            {"sha256", p.sha256},     {"thumbnailUrl", p.thumbnailUrl}};
}
} // namespace

BundleManager* BundleManager::instance() { return Slot(); }

sl::Event<const std::string&>& BundleManager::PackChanged() {
    return sl::WorldLocal<struct PackChanges, sl::Event<const std::string&>>();
}

void BundleManager::Awake() {
    if (Slot() && Slot() != this) {
        sl::Destroy(gameObject());
        return;
    }
    Slot() = this;
}

void BundleManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void BundleManager::Start() { GetAssetListOffline(); }

void BundleManager::GetAssetListOffline() {
    for (const std::string& key : dbEntries) {
        if (expansionPackDictionary.contains(key)) continue;
        Korvin::ExpansionPack entry;
        entry.category = key;
        expansionPackDictionary.emplace(key, std::move(entry));
    }
    StartRoutine("IEInitializeBundles", IEInitializeBundles());
}

std::string BundleManager::PercentText(float progress) {
    char text[16];
    const double clamped = std::clamp<double>(progress, 0, 1);
    std::snprintf(text, sizeof text, "%02d%%", static_cast<int>(std::floor(clamped * 100 + 1e-6)));
    return text;
}

int BundleManager::CheckForDownloadedAssets() {
    int found = 0;
    for (const std::string& key : dbEntries) {
        Korvin::ExpansionPack& entry = expansionPackDictionary[key];
        entry.isDownloaded = packs::FindPackFile(key).has_value();
        found += entry.isDownloaded;
    }
    return found;
}

sl::Routine BundleManager::IEInitializeBundles() {
    foundCount = CheckForDownloadedAssets();
    // Test mode counts every entry of the catalogue, present or not, in the progress.
    const int counted = isTestMode ? static_cast<int>(dbEntries.size()) : foundCount;
    downloadPercentage = counted == 0 ? 1.f : 0.f;
    int done = 0;
    for (std::size_t i = 0; i < dbEntries.size(); ++i) {
        Korvin::ExpansionPack& entry = expansionPackDictionary[dbEntries[i]];
        if (!entry.isDownloaded) continue;
        auto file = packs::FindPackFile(entry.category);
        std::string why;
        std::shared_ptr<const packs::PackArchive> archive =
            file ? packs::PackArchive::Open(*file, packs::HolderCategoryFor(entry.category), why) : nullptr;
        // A pack opens in one step: its bar goes from empty to full.
        const float progress = 1;
        if (i < percentTexts.size())
            if (sl::Text* text = percentTexts[i].get()) text->text = PercentText(progress);
        if (i < loadingBars.size())
            if (sl::Image* bar = loadingBars[i].get()) {
                sl::tween::Kill(bar);
                sl::tween::FillAmount(bar, progress, 0.2f);
            }
        ++done;
        downloadPercentage = std::clamp(static_cast<float>(done) / static_cast<float>(counted), 0.f, 1.f);
        if (sl::Image* bar = loadingBar.get()) bar->fillAmount = downloadPercentage;
        if (sl::Text* text = loadingPercentText.get()) text->text = PercentText(downloadPercentage);
        if (!archive) {
            sl::log::Warn("pack {} is not used: {}", entry.category, file ? why : "it is not on the device");
            entry.isDownloaded = false;
            entry.isLoaded = false;
        } else {
            InitializeDownloadedAsset(packs::HolderCategoryFor(entry.category), std::move(archive));
            entry.isDownloaded = true;
            entry.isLoaded = true;
        }
        co_await sl::NextFrame();
    }
    StartRoutine("IEDelayedInit", IEDelayedInit());
}

void BundleManager::Register(const std::string& category, AssetsHolder* holder) {
    if (!holderDictionary.contains(category)) keys.push_back(category);
    holderDictionary[category] = holder;
    PackChanged().Raise(category);
}

void BundleManager::ForgetHolder(const std::string& category) {
    const std::string forgotten = category; // the caller's string may be one of the keys erased
    const auto found = holderDictionary.find(forgotten);
    if (found == holderDictionary.end()) return;
    AssetsHolder* holder = found->second.get();
    holderDictionary.erase(found);
    std::erase(keys, forgotten);
    if (holder) sl::Destroy(holder->gameObject());
    PackChanged().Raise(forgotten);
}

void BundleManager::InitializeAssetsHolder() {
    parentCategories.clear();
    for (AssetsHolder* holder : sl::World::Get().scenes().FindObjectsOfType<AssetsHolder>(true))
        if (!holder->category.empty() && !holderDictionary.contains(holder->category))
            Register(holder->category, holder);
}

AssetsHolder* BundleManager::InitializeDownloadedAsset(const std::string& key,
                                                       std::shared_ptr<const packs::PackArchive> archive) {
    if (!archive || !gameObject()->scene()) return nullptr;
    AssetsHolder* holder = packs::InstantiatePackHolder(*gameObject()->scene(), std::move(archive));
    Register(key, holder);
    return holder;
}

sl::Routine BundleManager::IEDelayedInit() {
    co_await sl::NextFrame();
    InitializeAssetsHolder();
    sl::SceneManager& scenes = sl::World::Get().scenes();
    if (!scenes.IsLoaded(kMenuScene)) {
        auto op = scenes.LoadSceneAsync(kMenuScene, sl::LoadSceneMode::Additive);
        if (op) {
            op->allowSceneActivation = false;
            while (!op->isDone() && op->progress() < 0.9f) co_await sl::NextFrame();
            op->allowSceneActivation = true;
        }
    }
    if (sl::GameObject* loading = loadingObject.get()) loading->SetActive(false);
}

bool BundleManager::GetIsAssetAvailable(const std::string& assetName) const { return GetHolder(assetName) != nullptr; }

AssetsHolder* BundleManager::GetHolder(const std::string& category) const {
    auto found = holderDictionary.find(category);
    return found == holderDictionary.end() ? nullptr : found->second.get();
}

bool BundleManager::IsInitialized(const std::string& bundleName) const {
    return std::find(parentCategories.begin(), parentCategories.end(), bundleName) != parentCategories.end() ||
           GetHolder(bundleName) != nullptr;
}

bool BundleManager::HasObjects() const {
    return std::any_of(holderDictionary.begin(), holderDictionary.end(),
                       [](const auto& entry) { return entry.second.get() != nullptr; });
}

Korvin::ExpansionPack* BundleManager::Entry(const std::string& key) {
    auto found = expansionPackDictionary.find(key);
    return found == expansionPackDictionary.end() ? nullptr : &found->second;
}

void BundleManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, loadingObject, loadingBar, loadingPercentText, isTestMode, foundCount, downloadPercentage,
              parentCategories, keys, percentTexts, loadingBars, dbEntries);
    nlohmann::json catalogue = nlohmann::json::object();
    for (const auto& [key, entry] : expansionPackDictionary) catalogue[key] = EntryJson(entry);
    in.Value("expansionPackDictionary", catalogue);
    std::vector<std::string> holders;
    for (const auto& [category, holder] : holderDictionary)
        if (holder.get()) holders.push_back(category);
    in.Value("holderDictionary", holders);
}

} // namespace starlume
