#include "server/FileNames.h"

#include <cctype>

namespace starlume::server {

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name.find("..") != std::string::npos) return false;
    auto plain = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ';
    };
    for (char c : name)
        if (!plain(c)) return false;
    return name.front() != '.' && name.front() != ' ' && name.front() != '-';
}

} // namespace starlume::server
