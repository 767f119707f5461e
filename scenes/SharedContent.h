#pragma once
// The body records of the packaged assets, loaded once at start-up and shared read-only by every
// scene. Problems with the content are logged with the file, the body and the field.
#include "catalogue/BodyCatalogue.h"
#include "catalogue/CardList.h"
#include "catalogue/KindRecords.h"

namespace starlume {

const BodyCatalogue& SharedContent();

// The record of kind K a card names; null when none of that kind was loaded from its file.
template <BodyKind K> std::shared_ptr<const RecordOf<K>> CardRecord(const CardEntry& card) {
    return KindRecordIn<K>(SharedContent().RecordAt(card.record));
}

} // namespace starlume
