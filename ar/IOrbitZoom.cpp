#include "ar/IOrbitZoom.h"

#include "engine/services/ServiceContext.h"

namespace starlume {

IOrbitZoom* IOrbitZoom::Current() { return sl::WorldLocal<IOrbitZoom, IOrbitZoom*>(); }
void IOrbitZoom::SetCurrent(IOrbitZoom* zoom) { sl::WorldLocal<IOrbitZoom, IOrbitZoom*>() = zoom; }

} // namespace starlume
