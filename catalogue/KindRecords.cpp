#include "catalogue/KindRecords.h"

namespace starlume {

bool IsRecordOfKind(const AnyRecord& record, BodyKind kind) {
    bool matches = false;
    VisitBodyKind(kind, [&](auto tag) { matches = KindRecordIn<decltype(tag)::kKind>(&record) != nullptr; });
    return matches;
}

} // namespace starlume
