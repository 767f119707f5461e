#pragma once
// The catalogue entry of one content category: where its pack is downloaded from, how large it
// is, its digest and its picture. The category keys ship with the build; the rest comes from the
// hosted catalogue ("Starlume"/"AssetBundles"/<key>).
#include <cstdint>
#include <string>

namespace starlume::Korvin {

struct ExpansionPack {
    std::string category; // the catalogue key; also names the pack's file in the packs folder
    bool isDownloaded = false; // the pack is on the device
    bool isLoaded = false; // the pack was read at start-up
    std::int32_t version = 0; // kept, never compared
    std::string url; // absolute http(s) address, resolved against the services' address
    std::int64_t fileSize = 0; // bytes; 0 when unknown
    std::string sha256; // lower-case hex; a pack without one is never registered
    std::string thumbnailUrl; // the pack's picture, absolute; empty when there is none
    // The hosted details arrived for this key.
    bool isHosted() const { return !url.empty(); }
};

} // namespace starlume::Korvin
