#include "server/SharedRules.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "server/AccessRules.h"
#include "server/Secrets.h"

namespace starlume::server {
namespace {

constexpr char kRulesName[] = "rules";

bool Parses(const std::string& text) {
    try {
        AccessRules::Parse(text);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

} // namespace

SharedRules::SharedRules(PgPool& pool, RulesFile& rules) : pool_(pool), rules_(rules) {
    std::string text = ReadFile();
    auto lease = pool_.Take();
    lease->Exec("INSERT INTO deployment_settings (name, value) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING",
                {kRulesName, text});
    lastFileText_ = text;
    Sync();
}

std::string SharedRules::ReadFile() const {
    std::ifstream in(rules_.File(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool SharedRules::Sync() {
    try {
        std::string text = ReadFile();
        if (text != lastFileText_) {
            // A file being edited (or written in place) may not parse yet: it is left alone, and
            // neither spreads nor is overwritten, until it does.
            if (!Parses(text)) return rules_.ReloadIfChanged();
            pool_.Take()->Exec("UPDATE deployment_settings SET value = $2 WHERE name = $1", {kRulesName, text});
            spdlog::info("the access rules of {} are now the deployment's", rules_.File().string());
            lastFileText_ = text;
        }
        auto lease = pool_.Take();
        auto stored = lease->Exec("SELECT value FROM deployment_settings WHERE name = $1", {kRulesName});
        if (stored.Rows() == 1 && stored.Text(0, 0) != text) {
            lastFileText_ = stored.Text(0, 0);
            WriteFileAtomically(rules_.File(), lastFileText_,
                                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                    std::filesystem::perms::group_read | std::filesystem::perms::others_read);
        }
        failing_ = false;
    } catch (const std::exception& error) {
        // Said once while it lasts (the store being down is logged by the change listener too).
        if (!failing_) spdlog::warn("cannot bring the access rules in line with the deployment's: {}", error.what());
        failing_ = true;
    }
    return rules_.ReloadIfChanged();
}

} // namespace starlume::server
