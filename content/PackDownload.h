#pragma once
// One download of a content pack, polled from the main thread: the archive streams to a staged
// ".part" file (resumed with a range request when an earlier try was cut), and is installed only
// once it checks out: its size and SHA-256 are the catalogue's, and it opens as a pack of the
// expected category. Then it is renamed into the packs folder in one step, so no half-written or
// unchecked pack is ever taken as installed; any failure removes what was staged.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/ExpansionPack.h"
#include "content/PackArchive.h"
#include "engine/services/WebRequest.h"
#include "protocol/Sha256.h"

namespace starlume::packs {

class PackDownload {
public:
    enum class State { Downloading, Installed, Failed };

    // `pack` must be hosted and carry a digest (CanDownload).
    explicit PackDownload(const Korvin::ExpansionPack& pack);
    static bool CanDownload(const Korvin::ExpansionPack& pack);

    void Start();
    // Advances the download; call each frame until the state is no longer Downloading.
    void Poll();

    State state() const { return state_; }
    // 0..1 of the pack's size; none while the size is unknown (an indeterminate bar).
    std::optional<float> fraction() const;
    std::uint64_t bytes() const;
    // Why it failed, for the log.
    const std::string& problem() const { return problem_; }
    // The installed pack, opened, once Installed.
    std::unique_ptr<PackArchive> TakeArchive() { return std::move(archive_); }
    const std::filesystem::path& installedFile() const { return installed_; }

private:
    void Fail(std::string why);
    void CheckAndInstall();

    Korvin::ExpansionPack pack_;
    std::filesystem::path staged_;
    std::filesystem::path installed_;
    std::optional<sl::WebRequest> request_;
    // The digest is taken on the web worker as the bytes arrive (after those a cut kept), so the
    // check costs the main thread nothing; a server that sends the whole file again instead of
    // the rest means the file is hashed afresh.
    std::shared_ptr<protocol::Sha256> streamed_;
    bool hashedKeptPart_ = false;
    State state_ = State::Downloading;
    std::string problem_;
    std::unique_ptr<PackArchive> archive_;
};

} // namespace starlume::packs
