#include "platform/tracking/camera/detail/DatasetXml.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

namespace starlume::tracking::camera {
namespace {

std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

bool UnescapeXml(std::string_view text, std::string& out) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        bool known = false;
        for (const auto& [entity, c] : kEntities) {
            if (text.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size();
                known = true;
                break;
            }
        }
        if (!known) return false;
    }
    return true;
}

// The value of attribute `key` inside one element's text, or nullopt.
std::optional<std::string_view> Attribute(std::string_view element, std::string_view key) {
    for (std::size_t pos = 0; (pos = element.find(key, pos)) != std::string_view::npos; pos += key.size()) {
        const bool boundary = pos > 0 && (element[pos - 1] == ' ' || element[pos - 1] == '\t' ||
                                          element[pos - 1] == '\n' || element[pos - 1] == '\r');
        std::size_t eq = pos + key.size();
        while (eq < element.size() && element[eq] == ' ') ++eq;
        if (!boundary || eq >= element.size() || element[eq] != '=') continue;
        std::size_t quote = eq + 1;
        while (quote < element.size() && element[quote] == ' ') ++quote;
        if (quote >= element.size() || (element[quote] != '"' && element[quote] != '\'')) return std::nullopt;
        const std::size_t close = element.find(element[quote], quote + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return element.substr(quote + 1, close - quote - 1);
    }
    return std::nullopt;
}

bool ParseSize(std::string_view text, double& width, double& height) {
    const char* p = text.data();
    const char* end = text.data() + text.size();
    double values[2];
    for (double& value : values) {
        while (p < end && *p == ' ') ++p;
        const auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc{} || !std::isfinite(value) || value <= 0) return false;
        p = next;
    }
    while (p < end && *p == ' ') ++p;
    width = values[0];
    height = values[1];
    return p == end;
}

} // namespace

std::string FormatDatasetXml(const std::vector<TargetSize>& targets) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrackerDataset version=\"1\">\n  <Tracking>\n";
    for (const auto& t : targets) {
        out << "    <ImageTarget name=\"" << EscapeXml(t.name) << "\" size=\"" << t.widthMm << ' ' << t.heightMm
            << "\"/>\n";
    }
    out << "  </Tracking>\n</TrackerDataset>\n";
    return out.str();
}

KitResult ParseDatasetXml(const std::string& text, std::vector<TargetSize>& targets) {
    targets.clear();
    std::set<std::string> seen;
    static constexpr std::string_view kTag = "<ImageTarget";
    for (std::size_t pos = 0; (pos = text.find(kTag, pos)) != std::string::npos;) {
        const std::size_t close = text.find('>', pos);
        if (close == std::string::npos) return KitResult::Failure("unterminated <ImageTarget> element");
        const std::string_view element(text.data() + pos + kTag.size(), close - pos - kTag.size());
        pos = close + 1;
        const auto name = Attribute(element, "name");
        const auto size = Attribute(element, "size");
        if (!name || !size) return KitResult::Failure("<ImageTarget> without name or size");
        TargetSize target;
        if (!UnescapeXml(*name, target.name) || target.name.empty())
            return KitResult::Failure("<ImageTarget> with a malformed name");
        if (!ParseSize(*size, target.widthMm, target.heightMm))
            return KitResult::Failure("target \"" + target.name + "\" has a malformed size");
        if (!seen.insert(target.name).second)
            return KitResult::Failure("target \"" + target.name + "\" is listed twice");
        targets.push_back(std::move(target));
    }
    if (targets.empty()) return KitResult::Failure("the dataset lists no <ImageTarget>");
    return KitResult::Success();
}

} // namespace starlume::tracking::camera
