#pragma once
// The references of the scenes' components that may point at nothing: ones a component works
// without, ones it fills itself while it runs, and texts a panel may carry that no filler
// writes. The wiring audit reports every other empty reference of a loaded scene.
#include <string_view>
#include <vector>

namespace starlume {

const std::vector<std::string_view>& OptionalReferences();

} // namespace starlume
