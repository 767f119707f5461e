#include "engine/services/Settings.h"

#include "engine/services/ServiceContext.h"

#include <memory>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"

namespace sl {

Settings::Settings() : Settings(Folders::DataFolder()) {}

Settings::Settings(std::filesystem::path folder, std::string_view fileName)
    : file_(std::move(folder) / std::filesystem::path(fileName)) {
    Load();
}

Settings::~Settings() {
    if (dirty_) Save();
}

void Settings::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!std::filesystem::is_regular_file(file_, ec) || !in) {
        log::Warn("Cannot read the settings file {}; using defaults", file_.string());
        return;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    in.close();

    nlohmann::json parsed = nlohmann::json::parse(contents.str(), nullptr, false);
    if (parsed.is_discarded()) return SetAside("it is not valid JSON");
    if (!parsed.is_object()) return SetAside("it does not hold a JSON object");
    values_ = std::move(parsed);
}

// Keeps the damaged file for inspection instead of overwriting it at the next save.
void Settings::SetAside(std::string_view reason) {
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec)
        log::Warn("The settings file {} is damaged ({}) and could not be set aside ({}); using defaults",
                  file_.string(), reason, ec.message());
    else
        log::Warn("The settings file {} is damaged ({}); kept it as {} and using defaults", file_.string(), reason,
                  aside.string());
}

const nlohmann::json* Settings::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void Settings::Put(std::string_view key, nlohmann::json value) {
    auto& slot = values_[std::string(key)];
    if (slot == value && slot.type() == value.type()) return;
    slot = std::move(value);
    dirty_ = true;
}

int Settings::GetInt(std::string_view key, int fallback) const {
    const nlohmann::json* v = Find(key);
    if (v == nullptr || !v->is_number_integer()) return fallback;
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : fallback;
    }
    const auto i = v->get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(i);
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    const nlohmann::json* v = Find(key);
    return v != nullptr && v->is_number_float() ? v->get<float>() : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const nlohmann::json* v = Find(key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const nlohmann::json* v = Find(key);
    return v != nullptr && v->is_boolean() ? v->get<bool>() : fallback;
}

void Settings::SetInt(std::string_view key, int value) { Put(key, value); }

void Settings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log::Warn("Setting {} not changed: {} cannot be stored", key, value);
        return;
    }
    Put(key, static_cast<double>(value));
}

void Settings::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void Settings::SetBool(std::string_view key, bool value) { Put(key, value); }

bool Settings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Settings::DeleteKey(std::string_view key) {
    if (values_.erase(std::string(key)) > 0) dirty_ = true;
}

void Settings::DeleteAll() {
    if (values_.empty()) return;
    values_ = nlohmann::json::object();
    dirty_ = true;
}

bool Settings::Save() {
    if (!dirty_) return true;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Strings that are not valid UTF-8 are written with replacement characters rather than
    // failing the whole save.
    const std::string text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteFileAtomically(file_, text, error)) {
        log::Error("Settings not saved: {}", error);
        return false;
    }
    dirty_ = false;
    return true;
}

Settings& Settings::Shared() { return SharedService<Settings>(); }

void Settings::SaveShared() {
    if (Settings* settings = FindService<Settings>(); settings && settings->isDirty()) settings->Save();
}

} // namespace sl
