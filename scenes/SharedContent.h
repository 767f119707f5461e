#pragma once
// The body records of the packaged assets, loaded once at start-up and shared read-only by every
// scene. Problems with the content are logged with the file, the body and the field.
#include "catalogue/BodyCatalogue.h"

namespace starlume {

const BodyCatalogue& SharedContent();

} // namespace starlume
