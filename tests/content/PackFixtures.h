#pragma once
// Small content packs made in the tests: zip archives of given entries (written with libzip, or
// with two entries of one name), a manifest, a tiny OBJ model and a tiny WAV clip.
#include <filesystem>
#include <string>
#include <vector>

namespace packtest {

struct Entry {
    std::string name;
    std::string bytes;
};

// Entries named "*.bin" are stored as they are, the others compressed.
void WriteZip(const std::filesystem::path& file, const std::vector<Entry>& entries);
// The same, with the second entry renamed to the first one's name (both names must be as long).
void WriteZipWithDuplicate(const std::filesystem::path& file, const Entry& first, const Entry& second);

std::string Manifest(const std::string& category, const std::string& model = "Rock", const std::string& clip = "Rock");
std::string CubeObj();
std::string TinyWav();
// A valid pack of `category`: the manifest, models/rock.obj and clips/rock.wav.
std::vector<Entry> SmallPack(const std::string& category);

std::string ReadAll(const std::filesystem::path& file);

} // namespace packtest
