#pragma once
// Finds the scene references a loaded scene left empty: every reference field (and every entry of
// a list of references) of every component of every loaded scene's objects, active or not, that
// points at nothing, unless the field is among `optional` ("Component.field": a reference the
// component works without, or one it fills itself while it runs).
#include <string>
#include <string_view>
#include <vector>

namespace sl {

struct WiringProblem {
    std::string path; // the object
    std::string field; // "Component.field", with "[i]" for an entry of a list
};

std::vector<WiringProblem> AuditWiring(const std::vector<std::string_view>& optional);

} // namespace sl
