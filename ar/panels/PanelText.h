#pragma once
// The texts of a panel or page holder and how they are filled. A holder lists its texts as
// {inspectable field, slot, member}; the slot is the name of the text object the scenes build and
// the name the record facts use (catalogue/KindRecords.h), so filling a holder, building it and
// listing its fields are each one loop over these lists.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "catalogue/RecordText.h"
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace starlume {

template <class Holder> struct TextSlot {
    std::string_view field;
    std::string_view slot;
    sl::Ref<sl::Text> Holder::*text;
};

inline void SetText(const sl::Ref<sl::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// The spans below take a holder's or a row's arrays as they stand; the holder and record types
// come from the other arguments.
template <class T> using TextSlots = std::span<const TextSlot<std::type_identity_t<T>>>;
template <class T> using FactList = std::span<const Fact<std::type_identity_t<T>>>;

template <class Holder> constexpr const TextSlot<Holder>* FindSlot(TextSlots<Holder> slots, std::string_view slot) {
    for (const TextSlot<Holder>& s : slots)
        if (s.slot == slot) return &s;
    return nullptr;
}

// True when the holder has a text for every fact; fillers and pages check it at compile time.
// (It compares names only: a null test on a pointer into a table is no constant expression in
// sanitized builds.)
template <class Holder, class Record> constexpr bool HoldsEveryFact(TextSlots<Holder> slots, FactList<Record> facts) {
    for (const Fact<Record>& fact : facts) {
        bool held = false;
        for (const TextSlot<Holder>& s : slots) held = held || s.slot == fact.slot;
        if (!held) return false;
    }
    return true;
}

// Writes each fact of the record into the holder's text of that slot; texts not set are skipped.
template <class Holder, class Record>
void FillTexts(Holder& holder, TextSlots<Holder> slots, FactList<Record> facts, const Record& record) {
    for (const Fact<Record>& fact : facts)
        if (const TextSlot<Holder>* s = FindSlot<Holder>(slots, fact.slot))
            SetText(holder.*(s->text), fact.text.Of(record));
}

// The holder's texts as inspectable fields, in the holder's order.
template <class Holder> void InspectTexts(sl::Inspector& in, Holder& holder, TextSlots<Holder> slots) {
    for (const TextSlot<Holder>& s : slots) in.Value(s.field, holder.*(s.text));
}

// The name of the record a filler or page holds, for the dump; empty without one.
template <class Record> std::string RecordName(const std::shared_ptr<const Record>& record) {
    return record ? record->objectName : std::string();
}

} // namespace starlume
