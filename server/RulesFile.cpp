#include "server/RulesFile.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "server/Secrets.h"

namespace starlume::server {

RulesFile::RulesFile(std::filesystem::path file) : file_(std::move(file)) {
    namespace fs = std::filesystem;
    if (!fs::exists(file_))
        WriteFileAtomically(file_, AccessRules::DefaultsText(),
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    text_ = ReadText();
    try {
        rules_ = std::make_shared<const AccessRules>(AccessRules::Parse(text_));
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(file_.string() + ": " + error.what());
    }
}

std::string RulesFile::ReadText() const {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::shared_ptr<const AccessRules> RulesFile::Current() const {
    std::lock_guard lock(mutex_);
    return rules_;
}

bool RulesFile::ReloadIfChanged() {
    std::string text = ReadText();
    std::lock_guard lock(mutex_);
    if (text == text_) return false;
    text_ = text;
    try {
        rules_ = std::make_shared<const AccessRules>(AccessRules::Parse(text));
        spdlog::info("access rules reloaded from {}", file_.string());
        return true;
    } catch (const std::invalid_argument& error) {
        spdlog::error("{}: {}; the previous rules stay in force", file_.string(), error.what());
        return false;
    }
}

} // namespace starlume::server
