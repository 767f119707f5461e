// The shared records of a process, read in the background from start-up: concurrent first uses
// take that one read, and its problems are logged once, as a read of the folder reports them. The
// program holds this one test, so that it starts with the records not yet read.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "scenes/SharedContent.h"
#include "tests/catalogue/TempAssets.h"

namespace starlume {
namespace {

TEST(SharedContent, ConcurrentFirstUsesTakeOneReadAndLogItsProblemsOnce) {
    TempAssets assets;
    assets.Write("records/galaxies/m51.json", R"({"kind": "galaxy", "objectName": "Whirlpool", "description": "d",
        "discoverer": "Messier", "discoveryDate": "1773", "type": "Spiral", "constellation": "Canes Venatici",
        "numberOfStars": "100 billion", "apparentMagnitude": "8.4", "distance": "23 Mly"})");
    assets.Write("records/galaxies/m31.json", R"({"kind": "galaxy", "objectName": "Andromeda", "colour": "blue"})");
    const BodyCatalogue direct = BodyCatalogue::Load(assets.Root());
    std::vector<std::string> expected;
    for (const LoadProblem& problem : direct.Problems()) expected.push_back(Describe(problem));
    ASSERT_FALSE(expected.empty());

    std::vector<std::string> warnings;
    const int sink = sl::log::AddSink([&](sl::LogLevel level, std::string_view line) {
        if (level == sl::LogLevel::Warning && line.find("content: ") != std::string_view::npos)
            warnings.emplace_back(line.substr(line.find("content: ") + 9));
    });
    sl::Folders::SetAssetsFolder(assets.Root());
    StartReadingSharedContent();
    sl::Folders::SetAssetsFolder({}); // the read keeps the folder it was started on
    std::vector<const BodyCatalogue*> seen(8, nullptr);
    {
        std::vector<std::jthread> users;
        for (std::size_t i = 0; i < seen.size(); ++i)
            users.emplace_back([&seen, i] {
                if (i % 2 == 0) StartReadingSharedContent(); // a second start is no second read
                seen[i] = &SharedContent();
            });
    }
    sl::log::RemoveSink(sink);

    for (const BodyCatalogue* catalogue : seen) EXPECT_EQ(catalogue, &SharedContent());
    ASSERT_EQ(SharedContent().Galaxies().size(), 1u);
    EXPECT_EQ(SharedContent().Galaxies()[0]->objectName, "Whirlpool");
    EXPECT_EQ(warnings, expected);
}

} // namespace
} // namespace starlume
