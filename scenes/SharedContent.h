#pragma once
// The body records of the packaged assets, read once and shared read-only by every scene. The read
// may be started early, in the background, while the program sets up the rest; the first
// SharedContent() then takes the records as read or waits for the rest of the read. Problems with
// the content are logged with the file, the body and the field when the records are first taken.
#include "catalogue/BodyCatalogue.h"
#include "catalogue/CardList.h"
#include "catalogue/KindRecords.h"

namespace starlume {

// Starts reading the records of the assets folder as it is set now, on other threads. Only the
// first call of this or of SharedContent() starts a read; later calls do nothing.
void StartReadingSharedContent();

const BodyCatalogue& SharedContent();

// The record of kind K a card names; null when none of that kind was loaded from its file.
template <BodyKind K> std::shared_ptr<const RecordOf<K>> CardRecord(const CardEntry& card) {
    return KindRecordIn<K>(SharedContent().RecordAt(card.record));
}

} // namespace starlume
