#pragma once
// The player's preferences: a persistent store of typed values by key, kept as a JSON object in
// the writable data folder (settings.json).
//
// Setting a value changes memory only and marks the store dirty; Save() writes the file when
// dirty. The front end and the headless runner call Save() at the end of every frame, so a slider
// dragged across many frames costs one write a frame at most, and the destructor saves what is
// left. Each write replaces the file atomically.
//
// A file that cannot be parsed is renamed to "<file>.corrupt" with a warning and the store starts
// from defaults. Reading a key stored with another type returns the default. Values of kinds this
// store does not write (arrays, objects, null) are kept as they are. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sl {

class Settings {
public:
    // The store in the data folder.
    Settings();
    // The store kept in `folder`/`fileName`.
    explicit Settings(std::filesystem::path folder, std::string_view fileName = "settings.json");
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool GetBool(std::string_view key, bool fallback = false) const;

    void SetInt(std::string_view key, int value);
    // Infinities and NaN have no JSON form: they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file if anything changed since the last write. False when the write failed; the
    // store then stays dirty and the previous file is untouched.
    bool Save();

    bool isDirty() const { return dirty_; }

    // The current world's store in the data folder, made on first use.
    static Settings& Shared();
    // Saves the world's store if it exists and changed; the world calls it at the end of a frame.
    static void SaveShared();
    const std::filesystem::path& file() const { return file_; }

private:
    void Load();
    void SetAside(std::string_view reason);
    const nlohmann::json* Find(std::string_view key) const;
    void Put(std::string_view key, nlohmann::json value);

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
};

} // namespace sl
