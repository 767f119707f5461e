#pragma once
// Where packs are found on the device: the writable packs folder and the packaged assets' packs
// folder (CheckIfExisting), kept by the one download manager of the world. A second one logs
// itself and removes itself.
#include <string>

#include "engine/core/Component.h"

namespace starlume {

class DownloadManager : public sl::Behaviour {
    SL_COMPONENT(DownloadManager, sl::Behaviour)
public:
    static DownloadManager* instance();

    std::string localPath; // the writable packs folder, with a trailing "/"
    std::string sourcePath; // the packaged packs folder, with a trailing "/"

    // A pack of that key is in the packaged or the writable packs folder.
    bool CheckIfExisting(const std::string& bundleName) const;

    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
