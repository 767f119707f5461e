#include "platform/hosted/SavedAccount.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace starlume::hosted {
namespace {

std::string Text(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

std::optional<SavedAccount> SavedAccountFile::Load() const {
    std::ifstream in(file_);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        sl::log::Warn("The saved account in {} is damaged; signed out", file_.string());
        return std::nullopt;
    }
    SavedAccount account{Text(json, "scope"), Text(json, "uid"), Text(json, "email"), Text(json, "refreshToken")};
    if (account.uid.empty() || account.refreshToken.empty()) return std::nullopt;
    return account;
}

bool SavedAccountFile::Save(const SavedAccount& account) const {
    const nlohmann::json json = {{"scope", account.scope},
                                 {"uid", account.uid},
                                 {"email", account.email},
                                 {"refreshToken", account.refreshToken}};
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    std::string error;
    if (sl::WriteFileAtomically(file_, json.dump(), error)) return true;
    sl::log::Warn("Cannot keep the signed-in account: {}", error);
    return false;
}

void SavedAccountFile::Erase() const {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

} // namespace starlume::hosted
