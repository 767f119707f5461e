#include "catalogue/AnyRecord.h"

#include <type_traits>

namespace starlume {

std::string_view ObjectNameOf(const AnyRecord& record) {
    return std::visit(
        [](const auto& pointer) -> std::string_view {
            if constexpr (requires { pointer->objectName; }) return pointer->objectName;
            else return {};
        },
        record);
}

} // namespace starlume
