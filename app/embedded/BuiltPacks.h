#pragma once
// The content packs of this build (generated/packs/, made by starlume-pack), published into the
// embedded server's catalogue when its files folder does not hold them yet: so a fresh data
// folder offers real downloads out of the box, and a rebuilt pack replaces its entry.
#include <filesystem>

namespace starlume::embedded {

// Publishes every "<key>.zip" of `packsFolder` (with its "<key>.jpg" and the version of its
// "<key>.entry.json") that `serverFolder` does not serve yet; returns how many were published.
int PublishBuiltPacks(const std::filesystem::path& serverFolder, const std::filesystem::path& packsFolder);

// The folder this build wrote its packs to; empty when it built none.
std::filesystem::path BuiltPacksFolder();

} // namespace starlume::embedded
