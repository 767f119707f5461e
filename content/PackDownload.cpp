#include "content/PackDownload.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "content/PackFolder.h"
#include "content/PackNames.h"
#include "engine/services/Log.h"
#include "protocol/Sha256.h"

namespace starlume::packs {

bool PackDownload::CanDownload(const Korvin::ExpansionPack& pack) {
    return pack.isHosted() && protocol::IsSha256Hex(pack.sha256) && IsPackKey(pack.category);
}

PackDownload::PackDownload(const Korvin::ExpansionPack& pack) : pack_(pack) {}

void PackDownload::Start() {
    if (!CanDownload(pack_)) return Fail("the catalogue has no address or digest for it");
    staged_ = *StagedPackFile(pack_.category, pack_.sha256);
    installed_ = *InstalledPackFile(pack_.category);
    std::error_code error;
    std::filesystem::create_directories(StagingFolder(), error);
    RemoveStagedFiles(pack_.category, staged_);
    // A part that already holds the whole pack (cut just before its rename) needs no request.
    const std::filesystem::path part = staged_.string() + ".part";
    const auto kept = std::filesystem::file_size(part, error);
    if (!error && pack_.fileSize > 0 && kept == static_cast<std::uint64_t>(pack_.fileSize)) {
        std::filesystem::rename(part, staged_, error);
        if (!error) return CheckAndInstall();
    }
    streamed_ = std::make_shared<protocol::Sha256>();
    hashedKeptPart_ = !error && kept > 0;
    if (hashedKeptPart_) {
        std::ifstream in(part, std::ios::binary);
        std::vector<char> piece(1 << 16);
        while (in) {
            in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
            streamed_->Add(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
        }
    }
    request_.emplace(sl::WebRequest::Get(pack_.url));
    request_->SetDownloadFile(staged_);
    request_->SetResumableDownload(true);
    request_->SetChunkHandler([hash = streamed_](std::string_view chunk) { hash->Add(chunk); });
    request_->Send();
}

void PackDownload::Poll() {
    if (state_ != State::Downloading || !request_ || !request_->isDone()) return;
    if (!request_->error().empty()) {
        const std::string why = request_->error();
        request_.reset();
        // A cut keeps its part for the next try; the request removed it when it cannot be resumed.
        state_ = State::Failed;
        problem_ = why;
        sl::log::Warn("pack {}: download failed: {}", pack_.category, why);
        return;
    }
    // A whole file sent again after a kept part: the streamed digest covers the part twice.
    if (hashedKeptPart_ && request_->responseCode() != 206) streamed_.reset();
    request_.reset();
    CheckAndInstall();
}

std::optional<float> PackDownload::fraction() const {
    if (state_ == State::Installed) return 1.f;
    if (pack_.fileSize <= 0) {
        if (request_ && request_->progress() > 0) return request_->progress();
        return std::nullopt;
    }
    const double f = static_cast<double>(bytes()) / static_cast<double>(pack_.fileSize);
    return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
}

std::uint64_t PackDownload::bytes() const { return request_ ? request_->downloadedBytes() : 0; }

void PackDownload::CheckAndInstall() {
    std::error_code error;
    const auto size = std::filesystem::file_size(staged_, error);
    if (error) return Fail("the download left no file");
    if (pack_.fileSize > 0 && size != static_cast<std::uint64_t>(pack_.fileSize))
        return Fail("it is " + std::to_string(size) + " bytes, not " + std::to_string(pack_.fileSize));
    const auto digest =
        streamed_ ? std::optional<std::string>(streamed_->HexDigest()) : protocol::Sha256OfFile(staged_);
    streamed_.reset();
    if (!digest || *digest != pack_.sha256) return Fail("its SHA-256 is not the catalogue's");
    std::string why;
    if (!PackArchive::Open(staged_, HolderCategoryFor(pack_.category), why)) return Fail(why);
    std::filesystem::rename(staged_, installed_, error);
    if (error) return Fail("it cannot be moved into the packs folder: " + error.message());
    archive_ = PackArchive::Open(installed_, HolderCategoryFor(pack_.category), why);
    if (!archive_) return Fail(why);
    state_ = State::Installed;
}

void PackDownload::Fail(std::string why) {
    sl::log::Warn("pack {}: not installed: {}", pack_.category, why);
    std::error_code error;
    if (!staged_.empty()) {
        std::filesystem::remove(staged_, error);
        std::filesystem::remove(staged_.string() + ".part", error);
    }
    problem_ = std::move(why);
    state_ = State::Failed;
}

} // namespace starlume::packs
