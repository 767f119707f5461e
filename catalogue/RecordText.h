#pragma once
// A fact of a record as a panel shows it: the name of the text that shows it (its slot, shared by
// every panel and page that shows the fact) and the record field it reads, a string or an
// optional string (empty when absent), upper-cased or followed by a unit where the panel wants it.
#include <optional>
#include <string>
#include <string_view>

namespace starlume {

std::string UpperCased(std::string text);

template <class Record> struct RecordText {
    constexpr RecordText(std::string Record::*field, std::string_view unit = {}) : field(field), unit(unit) {}
    constexpr RecordText(std::optional<std::string> Record::*field) : optionalField(field) {}

    std::string Of(const Record& record) const {
        std::string text = field ? record.*field : (record.*optionalField).value_or("");
        if (upperCase) text = UpperCased(std::move(text));
        text += unit;
        return text;
    }

    std::string Record::*field = nullptr;
    std::optional<std::string> Record::*optionalField = nullptr;
    std::string_view unit;
    bool upperCase = false;
};

template <class Record> constexpr RecordText<Record> Upper(std::string Record::*field) {
    RecordText<Record> text(field);
    text.upperCase = true;
    return text;
}

template <class Record> struct Fact {
    std::string_view slot;
    RecordText<Record> text;
};

} // namespace starlume
