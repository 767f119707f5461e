#pragma once
// The stars explorer's scene pattern for any list of bodies: each body a model of its own (a
// sphere wearing a map, stretched for a lumpy one, or the body's shape model where stellarium-data
// has one, with rings or a comet's coma and tail, or a flat picture for a galaxy), a Star component with its camera
// point and narration, the texts (classification and description) as the controller's text list, the paging dial on the
// Navigate panel and the shared body screen. The stars scene, the planet-types scene and the
// gallery scenes build on it.
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "scenes/BodyScreen.h"

namespace sl {
class GameObject;
class Scene;
} // namespace sl

namespace starlume {

class Controller_Stars;

struct BodyShape {
    std::string map; // "surface:<body>", a picture name, or empty for a plain colour
    sl::Color tint{1, 1, 1, 1};
    bool emissive = false; // stars glow by themselves
    bool flat = false; // a picture facing the camera (galaxies, charts)
    float radius = 3;
    float stretch = 1; // length over width of a lumpy body
    std::string rings; // ring texture, empty for none
    float ringOuter = 0; // the rings' outer diameter
    float tail = 0; // a comet's tail length in radii
    // A shape model of stellarium-data ("243ida_MLfix.obj"), drawn in place of the sphere (and its
    // map and stretch) where the package is installed, wearing modelMap or else its own picture.
    std::string model, modelMap;
    sl::Vector3 modelTurn; // degrees
};

struct GalleryBody {
    std::string name, classification, description, facts;
    BodyShape shape;
};

struct GalleryOptions {
    float skyRadius = 900; // beyond the last body of the row
    float viewDistance = 3.5f; // the camera's distance in radii
    float fixedDistance = 0; // when set, every body is seen from this far, so that sizes compare
    float spacing = 150;
    bool zoomAlongAxis = false;
    std::string dialTitle = "PICK";
};

struct Gallery {
    Controller_Stars* controller = nullptr;
    body_screen::Screen screen;
    sl::GameObject* bodies = nullptr;
};

Gallery BuildGallery(sl::Scene& scene, const std::vector<GalleryBody>& bodies, const GalleryOptions& options);

} // namespace starlume
