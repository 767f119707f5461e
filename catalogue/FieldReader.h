#pragma once
// Typed, validated reading of one JSON record object. Every missing, mistyped or unknown
// field is reported to the record's ProblemSink; the caller keeps the record only when the
// sink stayed clean.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/LoadProblem.h"
#include "catalogue/records/Vector3.h"

namespace starlume {

class ProblemSink {
public:
    ProblemSink(std::string file, std::string body, std::vector<LoadProblem>& problems)
        : file_(std::move(file)), body_(std::move(body)), problems_(problems) {}

    void Report(std::string field, std::string message);
    bool Clean() const { return reported_ == 0; }
    const std::string& Body() const { return body_; }

private:
    std::string file_;
    std::string body_;
    std::vector<LoadProblem>& problems_;
    int reported_ = 0;
};

enum class Presence { Required, Optional };

class FieldReader {
public:
    // path prefixes every reported field, e.g. "instruments[1]".
    FieldReader(const nlohmann::json& object, ProblemSink& sink, std::string path = {});

    void Text(std::string_view field, std::string& out);
    void OptionalText(std::string_view field, std::optional<std::string>& out);
    // True when the field was present and read.
    bool Number(std::string_view field, float& out, Presence presence = Presence::Required);
    void Flag(std::string_view field, bool& out, Presence presence = Presence::Required);
    void Vector(std::string_view field, Vector3& out, Presence presence = Presence::Required);
    void TextList(std::string_view field, std::vector<std::string>& out);
    void NumberTriple(std::string_view field, std::array<float, 3>& out);
    // An array of exactly out.size() numbers.
    void Numbers(std::string_view field, std::span<float> out);
    // An optional text naming another record; none when absent or null.
    void OptionalReference(std::string_view field, std::optional<std::string>& out);

    // A value name parsed by `parse` (one of the record enumerations).
    template <class Enum, class Parse> void Enumeration(std::string_view field, Enum& out, Parse parse) {
        std::string name;
        if (!ReadText(field, name, Presence::Required)) return;
        if (auto value = parse(name)) out = *value;
        else Report(field, "unknown value \"" + Shorten(name) + "\"");
    }

    // An object, read by read(FieldReader&).
    template <class Read> void Object(std::string_view field, Read read) {
        const nlohmann::json* value = Find(field, Presence::Required);
        if (!value) return;
        if (!value->is_object()) return Report(field, "expected an object");
        FieldReader objectReader(*value, sink_, PathOf(field));
        read(objectReader);
        objectReader.ReportUnknownFields();
    }

    // An array of objects, each read by read(FieldReader&, Element&).
    template <class Element, class Read> void ObjectList(std::string_view field, std::vector<Element>& out, Read read) {
        const nlohmann::json* value = Find(field, Presence::Required);
        if (!value) return;
        if (!value->is_array()) return Report(field, "expected an array");
        out.clear();
        for (std::size_t i = 0; i < value->size(); ++i) {
            const std::string elementPath = PathOf(field) + "[" + std::to_string(i) + "]";
            const nlohmann::json& element = (*value)[i];
            if (!element.is_object()) {
                sink_.Report(elementPath, "expected an object");
                continue;
            }
            FieldReader elementReader(element, sink_, elementPath);
            Element& item = out.emplace_back();
            read(elementReader, item);
            elementReader.ReportUnknownFields();
        }
    }

    void Skip(std::string_view field); // a field handled by the caller
    void Report(std::string_view field, std::string message);
    void ReportUnknownFields();

private:
    const nlohmann::json* Find(std::string_view field, Presence presence);
    bool ReadText(std::string_view field, std::string& out, Presence presence);
    bool ReadNumber(const nlohmann::json& value, std::string_view path, float& out);
    std::string PathOf(std::string_view field) const;
    static std::string Shorten(const std::string& text);

    const nlohmann::json& object_;
    ProblemSink& sink_;
    std::string path_;
    // The keys of object_ a reader asked for, by address: a key read is never unknown.
    std::vector<const std::string*> seen_;
};

} // namespace starlume
