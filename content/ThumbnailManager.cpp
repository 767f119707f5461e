#include "content/ThumbnailManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_image.h>

#include "content/CatalogueEntry.h"
#include "content/PackNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/Graphic.h"
#include "protocol/Sha256.h"

namespace starlume {
namespace {
ThumbnailManager*& Slot() { return sl::WorldLocal<ThumbnailManager, ThumbnailManager*>(); }

std::filesystem::path CacheFolder() { return sl::Folders::DataFolder() / "thumbs"; }

// The bytes decode as a picture (any size: the sprite is scaled to the kind's size).
bool Decodes(std::string_view bytes) {
    int w = 0, h = 0, channels = 0;
    if (bytes.empty() || bytes.size() > (64u << 20)) return false;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) return false;
    stbi_image_free(pixels);
    return w > 0 && h > 0;
}

bool CachedPictureDecodes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decodes(bytes);
}
} // namespace

ThumbnailManager* ThumbnailManager::instance() { return Slot(); }

void ThumbnailManager::Awake() {
    if (!Slot()) Slot() = this;
}

void ThumbnailManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

std::string ThumbnailManager::CacheFileName(Kind kind, const std::string& name) {
    const std::string stem = packs::IsPackKey(name) ? name : protocol::Sha256Hex(name).substr(0, 32);
    return (kind == Kind::Thumbnail ? "thumb_" : "feat_") + stem + ".jpg";
}

std::string ThumbnailManager::SpriteFor(const std::string& cacheFile) { return "data:thumbs/" + cacheFile; }

void ThumbnailManager::SetThumbnail(sl::Image* image, const std::string& url, const std::string& name) {
    Set(Kind::Thumbnail, image, url, name);
}

void ThumbnailManager::SetDescImage(sl::Image* sprite, const std::string& url, const std::string& name) {
    Set(Kind::Feature, sprite, url, name);
}

void ThumbnailManager::Set(Kind kind, sl::Image* image, const std::string& url, const std::string& name) {
    if (!image) return;
    const std::string file = CacheFileName(kind, name);
    const std::filesystem::path path = CacheFolder() / file;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        if (CachedPictureDecodes(path)) {
            image->sprite = SpriteFor(file);
            image->color = sl::Color::White();
            return;
        }
        // A damaged picture goes; a fresh download replaces it.
        std::filesystem::remove(path, error);
    }
    auto address = packs::ResolvePackUrl(url, "");
    if (!address) {
        if (!url.empty()) sl::log::Warn("picture {}: {} is not an http or https address", name, url);
        return;
    }
    const bool square = kind == Kind::Thumbnail;
    sl::Ref<sl::Image> target = image;
    queue_.push_back([this, target, a = *address, file, square] {
        return IEDownload(target, a, file, square ? 256 : 384, square ? 256 : 512);
    });
    queued = static_cast<int>(queue_.size());
}

void ThumbnailManager::FixedUpdate() {
    if (queue_.empty()) return;
    auto next = std::move(queue_.front());
    queue_.pop_front();
    queued = static_cast<int>(queue_.size());
    StartRoutine("IERunQueue", next());
}

sl::Routine ThumbnailManager::IEDownload(sl::Ref<sl::Image> image, std::string url, std::string file, int, int) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sl::WebRequest request = sl::WebRequest::Get(url);
        request.SetTimeout(std::chrono::seconds(30));
        request.Send();
        while (!request.isDone()) co_await sl::NextFrame();
        const bool answered = request.error().empty() && request.responseCode() == 200;
        if (!answered || !Decodes(request.text())) {
            sl::log::Warn("picture {}: {} gave no picture ({})", file, url,
                          request.error().empty() ? "not a picture" : request.error());
            continue;
        }
        std::error_code made;
        std::filesystem::create_directories(CacheFolder(), made);
        std::string error;
        if (!sl::WriteFileAtomically(CacheFolder() / file, request.text(), error)) {
            sl::log::Warn("picture {} is not kept: {}", file, error);
            co_return;
        }
        Prune();
        if (sl::Image* shown = image.get()) {
            shown->sprite = SpriteFor(file);
            shown->color = sl::Color::White();
        }
        co_return;
    }
}

void ThumbnailManager::Prune() {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> pictures;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(CacheFolder(), error))
        if (item.is_regular_file(error)) pictures.emplace_back(item.last_write_time(error), item.path());
    if (static_cast<int>(pictures.size()) <= cacheCap) return;
    std::sort(pictures.begin(), pictures.end());
    const std::size_t extra = pictures.size() - static_cast<std::size_t>(std::max(cacheCap, 0));
    for (std::size_t i = 0; i < extra; ++i) std::filesystem::remove(pictures[i].second, error);
}

void ThumbnailManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, cacheCap);
    in.Value("queued", queued);
}

} // namespace starlume
