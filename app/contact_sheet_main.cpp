// starlume-contact-sheet: the screenshots of a tour in one picture. Reads the tour scripts for
// their stops (in order) and sizes, finds each stop's shots NAME-WxH.png in the shots folder and
// writes the sheet as a PNG.
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/frontend/ContactSheet.h"
#include "app/frontend/ImageFiles.h"

int main(int argc, char** argv) {
    CLI::App app{"Put the screenshots of a tour of Starlume's screens into one picture."};
    std::vector<std::string> tours;
    std::string shots, out;
    int height = 400;
    app.add_option("--tour", tours, "A tour script (its stops and sizes), in order")->required();
    app.add_option("--shots", shots, "The folder of the tour's screenshots")->required();
    app.add_option("--out", out, "The contact sheet to write (PNG)")->required();
    app.add_option("--height", height, "Height of each shot on the sheet, pixels")->check(CLI::Range(60, 2000));
    CLI11_PARSE(app, argc, argv);

    std::vector<starlume::frontend::SheetRow> rows;
    for (const std::string& tour : tours) {
        std::ifstream file(tour);
        const nlohmann::json script = nlohmann::json::parse(file, nullptr, false);
        if (!script.is_array()) {
            std::cerr << "starlume-contact-sheet: " << tour << " is not a script\n";
            return 2;
        }
        std::vector<std::string> sizes;
        for (const nlohmann::json& step : script) {
            if (!step.is_object()) continue;
            if (step.contains("tour") && step["tour"].contains("sizes")) {
                sizes.clear();
                for (const auto& s : step["tour"]["sizes"])
                    sizes.push_back(std::to_string(s[0].get<int>()) + "x" + std::to_string(s[1].get<int>()));
            }
            if (!step.contains("stop") || !step["stop"].is_string()) continue;
            starlume::frontend::SheetRow row;
            const std::string name = step["stop"].get<std::string>();
            row.caption = name + "   (" + [&] {
                std::string all;
                for (const auto& s : sizes) all += (all.empty() ? "" : ", ") + s;
                return all;
            }() + ")";
            for (const auto& s : sizes) row.shots.push_back(std::filesystem::path(shots) / (name + "-" + s + ".png"));
            rows.push_back(std::move(row));
        }
    }
    std::string missing, error;
    const starlume::frontend::Pixels sheet = starlume::frontend::MakeContactSheet(rows, height, missing);
    if (!missing.empty()) std::cerr << "starlume-contact-sheet: a shot is missing: " << missing << "\n";
    if (!starlume::frontend::WritePng(out, sheet, error)) {
        std::cerr << "starlume-contact-sheet: " << error << "\n";
        return 1;
    }
    std::cout << "contact sheet of " << rows.size() << " stops written to " << out << "\n";
    return missing.empty() ? 0 : 1;
}
