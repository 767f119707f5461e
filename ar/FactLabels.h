#pragma once
// The label a panel or fact page shows beside each fact of a body's rows (catalogue/KindRecords.h),
// with the unit in brackets where the record's figure is a bare number (a moon's orbit size and
// speed on its page): the rows name a fact by its slot, this table says it in words. A slot means
// the same in every kind except where a kind has a row of its own.
#include <string_view>

#include "catalogue/BodyKind.h"

namespace starlume {

// The words for `slot` of `kind`'s facts; the slot itself when the table has none.
std::string_view FactLabel(BodyKind kind, std::string_view slot);

} // namespace starlume
