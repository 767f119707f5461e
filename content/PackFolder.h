#pragma once
// Where content packs live on the device: installed packs in "<data folder>/packs/<key>", their
// downloads staged in "<data folder>/packs/.staging/" until checked, and packaged copies in
// "<assets folder>/packs/<key>". Keeping packs in a folder of their own means no key can name
// the settings, the embedded server's folder or anything else of the data folder.
#include <filesystem>
#include <optional>
#include <string_view>

namespace starlume::packs {

std::filesystem::path PacksFolder();
std::filesystem::path StagingFolder();

// The installed pack of `key`; none for a key that is not a plain pack key.
std::optional<std::filesystem::path> InstalledPackFile(std::string_view key);
std::optional<std::filesystem::path> PackagedPackFile(std::string_view key);
// The download of `key` at digest `sha256`, staged (the download's part is this plus ".part").
std::optional<std::filesystem::path> StagedPackFile(std::string_view key, std::string_view sha256);

// The pack to read for `key`: the writable copy when there is one, else the packaged one.
std::optional<std::filesystem::path> FindPackFile(std::string_view key);

// Removes the staged files of `key` other than `keep` (older digests, failed downloads).
void RemoveStagedFiles(std::string_view key, const std::filesystem::path& keep = {});

} // namespace starlume::packs
