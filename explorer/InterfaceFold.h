#pragma once
// Folds an explorer's interface away or back: its dials shrink to nothing, the left column folds
// sideways, the bottom row downwards, and the mode bar's buttons fade and stop taking taps. The
// solar-system explorer and the body explorers share it.
#include <vector>

#include "engine/core/Ref.h"

namespace sl {
class GameObject;
class Transform;
} // namespace sl

namespace starlume {

void FoldExplorerInterface(const std::vector<sl::Ref<sl::GameObject>>& dials, sl::Transform* leftColumn,
                           sl::Transform* bottomRow, bool folded);

} // namespace starlume
