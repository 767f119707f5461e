/*
 * Builds the archives that the pack tests open, damage and serve. SmallPack joins the manifest,
 * model and clip made by the other builders into a list of entries, and WriteZip turns such a list
 * into a file through libzip. For two entries of one name the archive is written with two names
 * and then patched as raw bytes. The manifest refers to models/rock.obj and clips/rock.wav, so
 * those names must agree with the ones in SmallPack.
 */
#include "PackFixtures.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <zip.h>

namespace packtest {

void WriteZip(const std::filesystem::path& file, const std::vector<Entry>& entries) {
    int code = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw std::runtime_error("cannot create a test archive");
    for (const Entry& e : entries) {
        // The final 0 leaves the buffer with the caller, and libzip reads it no sooner than
        // zip_close, so entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over a source just when the add succeeds; after a failure it is
            // still ours to free.
            zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + e.name);
        }
        if (e.name.ends_with(".bin")) zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(zip) != 0) throw std::runtime_error("cannot write a test archive");
}

void WriteZipWithDuplicate(const std::filesystem::path& file, const Entry& first, const Entry& second) {
    WriteZip(file, {first, second});
    std::string bytes = ReadAll(file);
    // The name appears in the local header and in the central directory.
    for (std::size_t at = bytes.find(second.name); at != std::string::npos; at = bytes.find(second.name, at + 1))
        bytes.replace(at, first.name.size(), first.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Manifest(const std::string& category, const std::string& model, const std::string& clip) {
    // The arguments go in unescaped, so they must not contain quotes or backslashes.
    return R"({"category": ")" + category + R"(", "models": [{"name": ")" + model +
           R"(", "meshes": [{"mesh": "models/rock.obj", "color": [0.5, 0.5, 0.5, 1]}, {"mesh": "sphere"}]}],)" +
           R"( "clips": [{"name": ")" + clip + R"(", "file": "clips/rock.wav"}]})";
}

std::string CubeObj() {
    return "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
           "f 1 2 3 4\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
}

std::string TinyWav() {
    // A tenth of a second of sound: 4410 bytes of data, a RIFF size of 4446 and a file of 4454.
    const std::uint32_t samples = 2205, rate = 22050;
    std::string wav;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](std::uint16_t v) {
        wav += static_cast<char>(v & 0xff);
        wav += static_cast<char>(v >> 8);
    };
    wav += "RIFF";
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(samples * 2);
    // A sawtooth from 0 to 14700 that repeats every 50 samples, 441 times a second, and stays
    // within a signed 16-bit sample.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 300));
    return wav;
}

std::vector<Entry> SmallPack(const std::string& category) {
    return {{"Objects.json", Manifest(category)}, {"models/rock.obj", CubeObj()}, {"clips/rock.wav", TinyWav()}};
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

} // namespace packtest
