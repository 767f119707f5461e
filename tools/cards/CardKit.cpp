#include "tools/cards/CardKit.h"

#include "platform/tracking/camera/detail/Dataset.h"
#include "platform/tracking/camera/detail/ReferenceFeatures.h"
#include "tools/cards/CardArt.h"
#include "tools/cards/CardSheet.h"
#include "tools/cards/PngResolution.h"

#include <opencv2/imgcodecs.hpp>

#include <cstdio>
#include <set>
#include <system_error>

namespace starlume::cards {

using tracking::camera::KitResult;

namespace {

KitResult MakeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return KitResult::Failure("cannot create " + folder.string() + ": " + ec.message());
    return KitResult::Success();
}

KitResult WritePng(const std::filesystem::path& file, const cv::Mat& image, int dpi) {
    std::vector<uchar> bytes;
    if (!cv::imencode(".png", image, bytes)) return KitResult::Failure("cannot encode " + file.string());
    SetPngResolution(bytes, dpi);
    FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) return KitResult::Failure("cannot write " + file.string());
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) return KitResult::Failure("cannot write " + file.string());
    return KitResult::Success();
}

} // namespace

KitResult GenerateCardKit(const std::vector<CardEntry>& cards, const std::filesystem::path& out,
                          const CardKitOptions& options) {
    if (cards.empty()) return KitResult::Failure("no cards to generate");
    for (const auto& folder : {out / "cards", out / "sheets", out / "dataset"}) {
        if (auto r = MakeFolder(folder); !r) return r;
    }
    std::vector<cv::Mat> designs;
    std::vector<tracking::camera::TargetFeatures> features;
    std::set<std::string> stems;
    for (const CardEntry& card : cards) {
        const CardFacts facts = options.assetsDir.empty() ? CardFacts{} : ReadCardFacts(card, options.assetsDir);
        cv::Mat design = RenderCardDesign(card.name, card.kind, options.dpi, facts);
        // Distinct names can share a file name once sanitised ("Alpha Cen" and "Alpha_Cen").
        std::string stem = CardFileStem(card.name);
        for (int n = 2; !stems.insert(stem).second; ++n) stem = CardFileStem(card.name) + "_" + std::to_string(n);
        if (auto r = WritePng(out / "cards" / (stem + ".png"), design, options.dpi); !r) return r;
        features.push_back(tracking::camera::ExtractReferenceFeatures(design, card.name, kCardWidthMm, kCardHeightMm));
        designs.push_back(std::move(design));
    }
    if (options.sheets) {
        const auto pages = LayOutSheets(designs, options.dpi);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            char file[32];
            std::snprintf(file, sizeof file, "sheet_%02zu.png", i + 1);
            if (auto r = WritePng(out / "sheets" / file, pages[i], options.dpi); !r) return r;
        }
    }
    return tracking::camera::SaveDataset(out / "dataset", tracking::camera::kDefaultDatasetStem, features);
}

} // namespace starlume::cards
