#pragma once
// Checks the interface as it stands on the screen: every loaded canvas is walked, and what a user
// cannot use or read is reported: an interactive element (a control that takes taps now) that is
// off the screen or cut by its edge, two interactive elements of one canvas that overlap (a
// control inside another is not an overlap), and a text that does not fit its rectangle in the
// text metrics' font. What is hidden (inactive, faded out, folded inside a mask, parked off the
// screen with its panel) is not looked at.
#include <string>
#include <vector>

namespace sl {

struct LayoutProblem {
    std::string kind; // "off-screen", "overlap", "text-overflow"
    std::string path; // the element's path
    std::string other; // the other element of an overlap
    std::string detail;
};

std::vector<LayoutProblem> AuditLayout(int screenWidth, int screenHeight);

} // namespace sl
