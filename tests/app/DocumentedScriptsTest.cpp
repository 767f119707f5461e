// Every scripted session that the README and --help show runs through the real executable and
// holds: the automation contract keeps its word.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/HeadlessSession.h"

namespace {

using nlohmann::json;

std::string ReadFile(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

std::string OutputOf(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

// The JSON code blocks of the README that are scripts (arrays of steps).
std::vector<std::string> ReadmeScripts() {
    const std::string readme = ReadFile(std::string(STARLUME_SOURCE_DIR) + "/README.md");
    static const std::regex block("```json\\n([\\s\\S]*?)```");
    std::vector<std::string> scripts;
    for (std::sregex_iterator it(readme.begin(), readme.end(), block), end; it != end; ++it) {
        const std::string text = (*it)[1];
        json parsed = json::parse(text, nullptr, false);
        if (parsed.is_array()) scripts.push_back(text);
    }
    return scripts;
}

// The indented lines after "Example:" in --help.
std::string HelpExample() {
    std::istringstream help(OutputOf(std::string(STARLUME_BINARY) + " --help"));
    std::string line, example;
    bool inExample = false;
    while (std::getline(help, line)) {
        if (line.rfind("Example:", 0) == 0) inExample = true;
        else if (inExample && line.rfind("  ", 0) == 0) example += line + "\n";
        else if (inExample && !example.empty()) break;
    }
    return example;
}

void ExpectHolds(const std::string& script, const std::string& where) {
    ASSERT_TRUE(json::parse(script, nullptr, false).is_array()) << where << " shows no script:\n" << script;
    auto run = starlume::testing::RunHeadlessScript(script, "documented");
    EXPECT_EQ(run.code, 0) << where << ":\n" << script << "\n" << run.output;
    EXPECT_EQ(run.output.find("\"ok\":false"), std::string::npos) << where << ":\n" << run.output;
}

TEST(DocumentedScripts, TheReadmeAndHelpExamplesRunAndHold) {
    const auto scripts = ReadmeScripts();
    ASSERT_FALSE(scripts.empty()) << "the README shows a scripted session";
    for (const std::string& script : scripts) ExpectHolds(script, "README");
    ExpectHolds(HelpExample(), "--help");
}

} // namespace
