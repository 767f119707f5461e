#pragma once
// How the account flows talk to the user: the shared alert box (header, message, header colour,
// confirm button or none) and the spinner. Both are looked up when used; a missing one is logged.
#include <string>

#include "engine/math/Vector.h"

namespace starlume::Korvin::feedback {

void Alert(const std::string& header, const std::string& message, sl::Color colour, bool button);
// An alert whose confirm button reads `confirm` in `buttonColour`.
void Alert(const std::string& header, const std::string& message, sl::Color colour, const std::string& confirm,
           sl::Color buttonColour);
void Spinner(bool shown);
// Closes the alert box without running its confirm action.
void HideAlert();
// Whether the device reports a network before a hosted request is made.
bool NetworkReachable();

} // namespace starlume::Korvin::feedback
