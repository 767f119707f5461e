#include "catalogue/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/ContentLimits.h"

namespace starlume {

void ProblemSink::Report(std::string field, std::string message) {
    problems_.push_back(LoadProblem{file_, body_, std::move(field), std::move(message)});
    ++reported_;
}

FieldReader::FieldReader(const nlohmann::json& object, ProblemSink& sink, std::string path)
    : object_(object), sink_(sink), path_(std::move(path)) {}

std::string FieldReader::PathOf(std::string_view field) const {
    return path_.empty() ? std::string(field) : path_ + "." + std::string(field);
}

std::string FieldReader::Shorten(const std::string& text) {
    constexpr std::size_t kShown = 60;
    return text.size() <= kShown ? text : text.substr(0, kShown) + "...";
}

void FieldReader::Report(std::string_view field, std::string message) {
    sink_.Report(PathOf(field), std::move(message));
}

void FieldReader::Skip(std::string_view field) { Find(field, Presence::Optional); }

const nlohmann::json* FieldReader::Find(std::string_view field, Presence presence) {
    auto it = object_.find(field);
    if (it != object_.end()) seen_.push_back(&it.key());
    if (it == object_.end() || (presence == Presence::Optional && it->is_null())) {
        if (presence == Presence::Required) Report(field, "missing field");
        return nullptr;
    }
    return &*it;
}

bool FieldReader::ReadText(std::string_view field, std::string& out, Presence presence) {
    const nlohmann::json* value = Find(field, presence);
    if (!value) return false;
    if (!value->is_string()) {
        Report(field, "expected a string");
        return false;
    }
    const auto& text = value->get_ref<const std::string&>();
    if (text.size() > content_limits::kMaxStringBytes) {
        Report(field, "string is too long");
        return false;
    }
    out = text;
    return true;
}

bool FieldReader::ReadNumber(const nlohmann::json& value, std::string_view path, float& out) {
    if (!value.is_number()) {
        sink_.Report(std::string(path), "expected a number");
        return false;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        sink_.Report(std::string(path), "number is out of range");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

void FieldReader::Text(std::string_view field, std::string& out) { ReadText(field, out, Presence::Required); }

void FieldReader::OptionalText(std::string_view field, std::optional<std::string>& out) {
    std::string text;
    if (ReadText(field, text, Presence::Optional)) out = std::move(text);
    else out.reset();
}

void FieldReader::OptionalReference(std::string_view field, std::optional<std::string>& out) {
    OptionalText(field, out);
}

bool FieldReader::Number(std::string_view field, float& out, Presence presence) {
    const nlohmann::json* value = Find(field, presence);
    return value && ReadNumber(*value, PathOf(field), out);
}

void FieldReader::Flag(std::string_view field, bool& out, Presence presence) {
    const nlohmann::json* value = Find(field, presence);
    if (!value) return;
    if (!value->is_boolean()) return Report(field, "expected true or false");
    out = value->get<bool>();
}

void FieldReader::Vector(std::string_view field, Vector3& out, Presence presence) {
    const nlohmann::json* value = Find(field, presence);
    if (!value) return;
    if (!value->is_object()) return Report(field, "expected an object with x, y and z");
    FieldReader components(*value, sink_, PathOf(field));
    components.Number("x", out.x);
    components.Number("y", out.y);
    components.Number("z", out.z);
    components.ReportUnknownFields();
}

void FieldReader::TextList(std::string_view field, std::vector<std::string>& out) {
    const nlohmann::json* value = Find(field, Presence::Required);
    if (!value) return;
    if (!value->is_array()) return Report(field, "expected an array of strings");
    out.clear();
    for (std::size_t i = 0; i < value->size(); ++i) {
        const nlohmann::json& element = (*value)[i];
        const std::string elementPath = PathOf(field) + "[" + std::to_string(i) + "]";
        if (!element.is_string()) {
            sink_.Report(elementPath, "expected a string");
            continue;
        }
        const auto& text = element.get_ref<const std::string&>();
        if (text.size() > content_limits::kMaxStringBytes) {
            sink_.Report(elementPath, "string is too long");
            continue;
        }
        out.push_back(text);
    }
}

void FieldReader::NumberTriple(std::string_view field, std::array<float, 3>& out) { Numbers(field, out); }

void FieldReader::Numbers(std::string_view field, std::span<float> out) {
    const nlohmann::json* value = Find(field, Presence::Required);
    if (!value) return;
    if (!value->is_array() || value->size() != out.size())
        return Report(field, "expected an array of " + std::to_string(out.size()) + " numbers");
    for (std::size_t i = 0; i < out.size(); ++i)
        ReadNumber((*value)[i], PathOf(field) + "[" + std::to_string(i) + "]", out[i]);
}

void FieldReader::ReportUnknownFields() {
    if (!object_.is_object()) { // no field of a non-object is ever found
        for (const auto& item : object_.items()) Report(Shorten(item.key()), "unknown field");
        return;
    }
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (std::find(seen_.begin(), seen_.end(), &it.key()) == seen_.end()) Report(Shorten(it.key()), "unknown field");
}

} // namespace starlume
