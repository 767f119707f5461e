#include "ar/CardSceneLinks.h"

#include "engine/services/ServiceContext.h"

namespace starlume {

CardSceneLinks& CardSceneLinks::Shared() { return sl::WorldLocal<CardSceneLinks>(); }

} // namespace starlume
