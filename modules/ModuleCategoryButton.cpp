/*
 * Drives one module button from the click to the registered pack. OnClick opens a registered
 * module or asks through ExpansionSetAlertBox; InitializeDownload then queues IEDownload on the
 * DatabaseManager, and that routine polls the transfer, updates the bar and hands the archive to
 * BundleManager. Refresh works out the button's looks from what is registered and what the
 * catalogue offers; it runs on enabling, when the catalogue arrives and after a download succeeds
 * or fails. isDownloading keeps Refresh from hiding a running progress bar, so it is cleared
 * before that last Refresh.
 */
#include "modules/ModuleCategoryButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "account/AccountFeedback.h"
#include "account/DatabaseManager.h"
#include "content/BundleManager.h"
#include "content/PackDownload.h"
#include "content/PackNames.h"
#include "content/ThumbnailManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "modules/ExpansionSetAlertBox.h"

namespace starlume {

using Korvin::ExpansionPack;

std::string ModuleCategoryButton::PercentText(float fraction) {
    char text[16];
    // Rounds down, so 100.0% shows at 1 and not before: 0.9996 gives 999.6, is floored to 999 and
    // shows as 99.9%. The width of 4 counts the point, so 0.0716 becomes 07.1%.
    const double percent = std::floor(std::clamp<double>(fraction, 0, 1) * 1000 + 1e-6) / 10;
    std::snprintf(text, sizeof text, "%04.1f%%", percent);
    return text;
}

std::string ModuleCategoryButton::BytesText(std::uint64_t bytes) {
    char text[32];
    // A megabyte is 1024 * 1024 bytes here, so 1572864 bytes read 1.5 MB.
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

ExpansionPack* ModuleCategoryButton::Entry() const {
    BundleManager* bundles = BundleManager::instance();
    // The catalogue is looked up by categoryString, while Registered asks with category; the two
    // keys are not interchangeable.
    return bundles ? bundles->Entry(categoryString) : nullptr;
}

bool ModuleCategoryButton::Registered() const {
    BundleManager* bundles = BundleManager::instance();
    return bundles && bundles->GetIsAssetAvailable(category);
}

void ModuleCategoryButton::OnEnable() {
    // The download does not run on this button, so one that is enabled again during its download
    // keeps the bar showing.
    if (sl::GameObject* ui = downloadUi.get(); ui && !isDownloading) ui->SetActive(false);
    Refresh();
}

void ModuleCategoryButton::Update() {
    // Checked each frame until the catalogue is in; after that one Refresh the flag ends the
    // polling.
    if (sawCatalogue_) return;
    const Korvin::DatabaseManager* database = Korvin::DatabaseManager::instance();
    if (!database || !database->isDatabaseUpdated) return;
    sawCatalogue_ = true;
    Refresh();
}

void ModuleCategoryButton::Refresh() {
    const bool registered = Registered() || isDefault || noAssets;
    if (sl::GameObject* mark = downloadImage.get()) mark->SetActive(!registered);
    if (sl::Button* open = subButton.get()) open->gameObject()->SetActive(registered);
    if (sl::GameObject* ui = downloadUi.get(); ui && !isDownloading) ui->SetActive(false);
    if (sl::Image* image = buttonImage.get()) image->color = registered ? sl::Color::Green() : image->color;
    ExpansionPack* entry = Entry();
    // Once the catalogue is known, a module it has no download for cannot be pressed.
    const Korvin::DatabaseManager* database = Korvin::DatabaseManager::instance();
    // Before the catalogue is known the button stays pressable, so a download can be queued early.
    if (sl::Button* self = button.get())
        self->interactable = registered || !(database && database->isDatabaseUpdated) ||
                             (entry && packs::PackDownload::CanDownload(*entry));
    if (!thumbnailAsked_ && entry && !entry->thumbnailUrl.empty() && thumbnail.get())
        if (ThumbnailManager* pictures = ThumbnailManager::instance()) {
            pictures->SetThumbnail(thumbnail.get(), entry->thumbnailUrl, categoryString);
            // Set only once there was a ThumbnailManager to ask, so a later Refresh tries again if
            // it was missing.
            thumbnailAsked_ = true;
        }
}

void ModuleCategoryButton::Initialize() {
    ExpansionPack* entry = Entry();
    ShowProgress(!(entry && entry->isDownloaded));
}

void ModuleCategoryButton::ShowProgress(bool shown) {
    if (sl::GameObject* ui = downloadUi.get()) ui->SetActive(shown);
    if (sl::Image* fill = downloadFill.get()) fill->gameObject()->SetActive(shown);
    if (sl::Text* percent = downloadPercent.get()) percent->gameObject()->SetActive(shown);
}

void ModuleCategoryButton::OnClick() {
    if (isDownloading) return;
    Korvin::DatabaseManager* database = Korvin::DatabaseManager::instance();
    // Covers the wait between queueing and the start of the routine, when isDownloading is still
    // false.
    if (database && database->IsQueued(categoryString)) return;
    if (Registered() || isDefault || noAssets) {
        if (sl::Button* open = subButton.get()) open->Press();
        return;
    }
    // The dialog may outlive this button, so the action holds a reference it can test instead of a
    // plain pointer.
    sl::Ref<ModuleCategoryButton> self = this;
    auto confirm = [self] {
        if (ModuleCategoryButton* button = self.get()) button->InitializeDownload();
    };
    if (Korvin::ExpansionSetAlertBox* window = Korvin::ExpansionSetAlertBox::Instance())
        window->OpenDownloadWindow(confirm, "Download " + (title.empty() ? category : title) + "?");
    else confirm();
}

void ModuleCategoryButton::InitializeDownload() {
    Korvin::DatabaseManager* database = Korvin::DatabaseManager::instance();
    if (!database || isDownloading) return;
    // Asks for the catalogue only when it is neither loaded nor already on its way.
    if (!database->isDatabaseUpdated && !database->isUpdating) database->GetAssetsDB();
    sl::Ref<ModuleCategoryButton> self = this;
    // The download runs on the database manager, which stays active while the menu is closed.
    database->EnqueueDownload(categoryString, [self]() -> sl::RoutineId {
        ModuleCategoryButton* button = self.get();
        Korvin::DatabaseManager* runner = Korvin::DatabaseManager::instance();
        // The button may be gone by the time its turn comes; then no routine is started and the id
        // is empty.
        if (!button || !runner) return {};
        return runner->StartRoutine("IEDownload", button->IEDownload());
    });
}

void ModuleCategoryButton::Failed() {
    isDownloading = false;
    Korvin::feedback::Spinner(false);
    Korvin::feedback::Alert("Error", "Download failed", sl::Color::Red(), true);
    ShowProgress(false);
    Refresh();
}

sl::Routine ModuleCategoryButton::IEDownload() {
    ExpansionPack* entry = Entry();
    if (!entry || isDownloading) co_return;
    if (!packs::PackDownload::CanDownload(*entry)) {
        // A key without a hosted entry: nothing to download from, so nothing is tried.
        Korvin::feedback::Alert("Error", "This module is not available for download yet", sl::Color::Red(), true);
        co_return;
    }
    // One download per key: another button of the same key waits for this one.
    struct ActiveKey {
        std::string key;
        bool held = false;
        // Runs however the routine ends, early returns included. held makes sure that a routine
        // refused the key does not end the download of the one that has it.
        ~ActiveKey() {
            if (Korvin::DatabaseManager* database = Korvin::DatabaseManager::instance(); database && held)
                database->EndDownload(key);
        }
    } active{categoryString};
    Korvin::DatabaseManager* database = Korvin::DatabaseManager::instance();
    if (!database || !(active.held = database->BeginDownload(categoryString))) co_return;
    // The routine runs on the database manager: it stops at once should this button go.
    const sl::Ref<ModuleCategoryButton> self = this;
    isDownloading = true;
    downloadFraction = 0;
    Initialize();
    auto download = std::make_shared<packs::PackDownload>(*entry);
    download->Start();
    while (download->state() == packs::PackDownload::State::Downloading) {
        download->Poll();
        const auto fraction = download->fraction();
        // No fraction means the size is unknown: the bar stays at 0 and the text counts megabytes
        // instead.
        downloadFraction = fraction.value_or(0);
        if (sl::Image* fill = downloadFill.get()) fill->fillAmount = downloadFraction;
        if (sl::Text* percent = downloadPercent.get())
            percent->text = fraction ? PercentText(*fraction) : BytesText(download->bytes());
        co_await sl::NextFrame();
        // After each wait the button is tested before its members are touched; active still
        // releases the key on this return.
        if (!self.get()) co_return;
    }
    if (download->state() == packs::PackDownload::State::Failed) {
        Failed();
        co_return;
    }
    downloadFraction = 1;
    if (sl::Text* percent = downloadPercent.get()) percent->text = PercentText(1);
    Korvin::feedback::Spinner(true);
    Korvin::feedback::Alert("", "saving assets...", sl::Color::Yellow(), false);
    // Lets a frame pass so that the message can be drawn before the archive is handed over.
    co_await sl::NextFrame();
    if (!self.get()) co_return;
    // Looked up again instead of relying on a pointer taken before the waits.
    entry = Entry();
    BundleManager* bundles = BundleManager::instance();
    if (!entry || !bundles ||
        !bundles->InitializeDownloadedAsset(packs::HolderCategoryFor(categoryString), download->TakeArchive())) {
        Failed();
        co_return;
    }
    entry->isDownloaded = true;
    entry->isLoaded = true;
    ShowProgress(false);
    Korvin::feedback::HideAlert();
    Korvin::feedback::Spinner(false);
    isDownloading = false;
    Refresh();
}

void ModuleCategoryButton::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, button, buttonImage, isDownloading, noAssets, downloadUi, isDefault, category, categoryString, title,
              downloadFill, downloadPercent, subButton, downloadImage, thumbnail);
    in.Value("downloadFraction", downloadFraction);
    // Asked from BundleManager at the time of inspection; no flag for it is stored here.
    in.Value("isRegistered", Registered());
}

} // namespace starlume
