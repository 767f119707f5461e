#pragma once
// A throw-away assets folder for loader tests, removed when the test ends.
#include <filesystem>
#include <string>

class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Writes text to a file relative to the root, creating folders as needed.
    void Write(const std::string& relativePath, const std::string& text) const;

private:
    std::filesystem::path root_;
};

// The packaged assets folder (STARLUME_ASSETS, set by the test runner).
std::filesystem::path PackagedAssets();
