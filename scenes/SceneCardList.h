#pragma once
// The printed card set as the scene builders see it: read from the packaged assets once per world
// (several builders of the card scenes walk it) and read again only if the assets folder changes.
#include "catalogue/CardList.h"

namespace starlume {

const CardListResult& SceneCardList();

} // namespace starlume
