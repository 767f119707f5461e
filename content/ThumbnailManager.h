#pragma once
// Pictures from the web in UI images, kept on the device so the next request for a name is
// served without the network: square thumbnails (256 x 256, "thumb_<name>.jpg") and portrait
// feature pictures (384 x 512, "feat_<name>.jpg") in "<data folder>/thumbs/". A name that is not
// plain (letters, digits, "_", "-") is cached under its digest, so no name from the network can
// reach outside the folder. A picture is written only after a 200 answer whose bytes decode, in
// one atomic step; a failed download is tried once more, never cached; the cache keeps the
// newest pictures up to its cap. Downloads are queued and start one per physics step.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace sl {
class Image;
}

namespace starlume {

class ThumbnailManager : public sl::Behaviour {
    SL_COMPONENT(ThumbnailManager, sl::Behaviour)
public:
    enum class Kind { Thumbnail, Feature };

    static ThumbnailManager* instance();

    int cacheCap = 64; // pictures kept
    int queued = 0; // downloads waiting to start

    void SetThumbnail(sl::Image* image, const std::string& url, const std::string& name);
    void SetDescImage(sl::Image* sprite, const std::string& url, const std::string& name);

    // "thumb_Comets.jpg", or the digest form for a name that is not plain.
    static std::string CacheFileName(Kind kind, const std::string& name);
    // The sprite name an image shows a cached picture by ("data:thumbs/<file>").
    static std::string SpriteFor(const std::string& cacheFile);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void Set(Kind kind, sl::Image* image, const std::string& url, const std::string& name);
    sl::Routine IEDownload(sl::Ref<sl::Image> image, std::string url, std::string file, int width, int height);
    void Prune();

    std::deque<std::function<sl::Routine()>> queue_;
};

} // namespace starlume
