#include "ar/CardSceneLinks.h"

namespace starlume {

CardSceneLinks& CardSceneLinks::Shared() {
    static CardSceneLinks links;
    return links;
}

} // namespace starlume
