#include "CardFixture.h"

#include "platform/tracking/camera/detail/Dataset.h"
#include "platform/tracking/camera/detail/ImageConversion.h"
#include "platform/tracking/camera/detail/ReferenceFeatures.h"
#include "tools/cards/CardArt.h"

#include <atomic>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace starlume::tracking::camera::testing {

namespace {
constexpr int kFixtureDpi = 150;
}

const CardFixture& CardFixture::Shared() {
    static const CardFixture fixture;
    return fixture;
}

CardFixture::CardFixture() : folder_(FreshTempFolder("dataset")) {
    const std::pair<const char*, const char*> names[] = {{"Earth", "planet"},     {"Sun", "sun"},
                                                         {"Moon", "moon"},        {"Voyager 1", "probe"},
                                                         {"Sirius", "star"},      {"51 Pegasi b", "exoplanet"},
                                                         {"Andromeda", "galaxy"}, {"Halley's Comet", "comet"},
                                                         {"Ceres", "asteroid"}};
    std::vector<TargetFeatures> features;
    for (const auto& [name, kind] : names) {
        FixtureCard card{name, kind, cards::RenderCardDesign(name, kind, kFixtureDpi)};
        features.push_back(ExtractReferenceFeatures(card.design, card.name, cards::kCardWidthMm, cards::kCardHeightMm));
        cards_.push_back(std::move(card));
    }
    if (!SaveDataset(folder_, kDefaultDatasetStem, features))
        throw std::runtime_error("cannot save the fixture dataset");
}

CardFixture::~CardFixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

const FixtureCard& CardFixture::Card(const std::string& name) const {
    for (const auto& c : cards_) {
        if (c.name == name) return c;
    }
    throw std::out_of_range(name);
}

synthetic::PlacedCard CardFixture::Place(const std::string& name, cv::Vec3d rvec, cv::Vec3d tvec) const {
    synthetic::PlacedCard placed;
    placed.design = Card(name).design;
    placed.widthMm = cards::kCardWidthMm;
    placed.heightMm = cards::kCardHeightMm;
    placed.rvec = rvec;
    placed.tvec = tvec;
    return placed;
}

std::filesystem::path FreshTempFolder(const std::string& label) {
    static std::atomic<int> counter{0};
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("starlume-tracking-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

CameraImage ToCameraImage(const cv::Mat& bgr) { return FromBgrMat(bgr); }

double CornerError(const TargetReport& report, const CardCorners& truth) {
    double worst = 0;
    for (int i = 0; i < 4; ++i) {
        worst = std::max(worst, std::hypot(report.corners[i][0] - truth[i].x, report.corners[i][1] - truth[i].y));
    }
    return worst;
}

const TargetReport* FindReport(const std::vector<TargetReport>& reports, const std::string& name) {
    for (const auto& r : reports) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

CommandRun RunCommand(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::string& environment) {
    std::ostringstream line;
    if (!environment.empty()) line << environment << ' ';
    line << '\'' << binary << '\'';
    for (const auto& a : arguments) line << " '" << a << '\'';
    line << " 2>&1";
    const std::string command = line.str();
    CommandRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace starlume::tracking::camera::testing
