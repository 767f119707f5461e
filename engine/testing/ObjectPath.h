#pragma once
// Finds objects by the paths that scripts and tests use:
//   "Scene Name/Root/Child/..."  an object by its path in a loaded scene
//   "//Name"                     the shallowest object of that name in the loaded scenes (the
//                                first in load and hierarchy order among equally deep ones)
//   "type:Component"             the object of the first such component
//   "scene:Scene Name"           a scene (its only prop is "loaded")
// Inactive objects are found too, so that they can be inspected, and so are the parts of scenes
// that wait to be built on first demand (an object path builds them first; see Scene::Defer).
#include <string>
#include <string_view>

namespace sl {

class GameObject;

struct PathLookup {
    GameObject* object = nullptr;
    bool isScene = false;
    std::string sceneName; // for scene: paths
    std::string longestPrefix; // when nothing was found: the longest part of the path that exists
};

PathLookup ResolvePath(std::string_view path);

} // namespace sl
