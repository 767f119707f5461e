#pragma once
// The access rules of a data folder, kept in its rules file (written with the defaults when
// missing) and reloaded when the file changes. A file that no longer parses keeps the rules in
// force and is reported.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "server/AccessRules.h"

namespace starlume::server {

class RulesFile {
public:
    // Throws std::invalid_argument when the file exists but is malformed.
    explicit RulesFile(std::filesystem::path file);

    std::shared_ptr<const AccessRules> Current() const;
    const std::filesystem::path& File() const { return file_; }
    // True when the file changed and its new rules are now in force.
    bool ReloadIfChanged();

private:
    std::string ReadText() const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::string text_;
    std::shared_ptr<const AccessRules> rules_;
};

} // namespace starlume::server
