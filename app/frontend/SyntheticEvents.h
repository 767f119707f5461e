#pragma once
// Window events made as the operating system would deliver them, pushed onto the window's event
// queue: for tests and automation that drive the real event path (FrontEnd::PumpEvents).
// Positions are window coordinates: points from the top-left corner.
#include <string_view>

namespace starlume::frontend {

class Window;

void PushMouseButton(const Window& window, int x, int y, bool down);
void PushMouseMotion(const Window& window, int x, int y, int dx, int dy, bool leftHeld);
void PushMouseWheel(const Window& window, int notches);
// A key by its engine name ("Escape", "a", "F1", "Return"); false for a name with no key.
bool PushKey(const Window& window, std::string_view engineName, bool down);
void PushText(const Window& window, std::string_view utf8);
// Sets the window's size and pushes the resize notice.
void ResizeWindow(Window& window, int width, int height);
// Holds Ctrl (or lets go) for the events that follow.
void SetCtrlHeld(bool held);

} // namespace starlume::frontend
