#include "ar/IOrbitZoom.h"

namespace starlume {
namespace {
IOrbitZoom* g_current = nullptr;
}

IOrbitZoom* IOrbitZoom::Current() { return g_current; }
void IOrbitZoom::SetCurrent(IOrbitZoom* zoom) { g_current = zoom; }

} // namespace starlume
