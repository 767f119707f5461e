#include "ar/AtmosphereLookat.h"

#include "engine/core/Transform.h"

namespace starlume {

void AtmosphereLookat::Update() { transform()->LookAt(sl::Vector3{0, 0, 0}); }

} // namespace starlume
