// A bad body record is reported once by every run, in the same words: by the scene that first needs
// the records, or at the end of a run whose scenes never did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/HeadlessSession.h"

namespace {

namespace fs = std::filesystem;

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(RecordProblems, EveryRunReportsABadRecordOnce) {
    const char* packaged = std::getenv("STARLUME_ASSETS");
    ASSERT_NE(packaged, nullptr);
    const fs::path assets = fs::temp_directory_path() / ("starlume-bad-record-" + std::to_string(::getpid()));
    fs::copy(packaged, assets, fs::copy_options::recursive);
    std::string io;
    {
        std::stringstream text;
        text << std::ifstream(assets / "records/moons/io.json").rdbuf();
        io = text.str();
    }
    io.insert(io.find('{') + 1, "\"colour\": \"yellow\",");
    std::ofstream(assets / "records/moons/io.json") << io;

    const std::string warning = "content: records/moons/io.json: Io: colour: unknown field";
    const std::pair<const char*, const char*> scripts[] = {
        {"the card scene", R"([{"load": "Main Menu"}, {"wait_until": "scene:Combined AR Scene", "equals": true}])"},
        {"no scene at all", R"([{"expect": "scene:Main Menu", "prop": "loaded", "equals": false}])"},
    };
    for (const auto& [name, script] : scripts) {
        SCOPED_TRACE(name);
        const auto run =
            starlume::testing::RunHeadlessScript(script, "bad_record", "--assets '" + assets.string() + "'");
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_EQ(Count(run.output, warning), 1u) << run.output;
    }
    fs::remove_all(assets);
}

} // namespace
