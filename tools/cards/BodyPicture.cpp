/*
 * Puts a body on its card, preferring installed pictures, maps and models over shapes made from
 * random numbers. DrawBodyPicture chooses a route by kind, asks a loader for an image or model and
 * hands the result to the BodyRender functions. A loader reports absence with an empty cv::Mat or
 * nullopt, which leads out of the switch to DrawByKind. Pictures travel as BGRA and surface maps
 * as BGR, the layouts the renderers read. The caller's rng is shared by reference, so adding or
 * reordering random draws changes how later shapes look.
 */
#include "tools/cards/BodyPicture.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "catalogue/BodyKind.h"
#include "content/BodyAssets.h"
#include "content/ShapeModels.h"
#include "tools/cards/BodyRender.h"
#ifdef STARLUME_HAS_BODY_PICTURES
#include "app/frontend/CelestialPictures.h"
#include "app/frontend/SurfaceMaps.h"
#endif

namespace starlume::cards {
namespace {

#ifdef STARLUME_HAS_BODY_PICTURES
// The returned matrix owns its pixels, so it stays valid after the source buffer is gone.
cv::Mat ToBgra(const frontend::Pixels& p) {
    // This matrix only wraps p's buffer without copying it. The const_cast is needed because
    // cv::Mat takes a mutable pointer, and the buffer is only read here, since cvtColor writes to
    // a separate matrix.
    cv::Mat rgba(p.height, p.width, CV_8UC4, const_cast<std::uint8_t*>(p.rgba.data()));
    cv::Mat bgra;
    cv::cvtColor(rgba, bgra, cv::COLOR_RGBA2BGRA);
    return bgra;
}
#endif

cv::Mat StarPictureBgra(double kelvin, int size) {
#ifdef STARLUME_HAS_BODY_PICTURES
    // The picture is made at least 64 pixels across, even for a tiny card; BlendPicture scales it
    // to the size wanted.
    return ToBgra(frontend::StarPicture(static_cast<float>(kelvin), std::max(64, size)));
#else
    (void)kelvin, (void)size;
    // Without the picture code the empty matrix tells the caller to draw the star by hand.
    return {};
#endif
}

// A picture by the name looks data gives it ("stellarium:PATH", "galaxy:SEED"), BGRA; nothing
// when it is not installed.
cv::Mat PictureBgra(const std::string& name, int size) {
    // The prefix is 11 characters long, so substr(11) leaves the path. When the file is not found,
    // control runs on to the empty result at the end.
    if (name.starts_with("stellarium:"))
        if (auto file = content::FindStellariumFile(name.substr(11))) {
            // IMREAD_UNCHANGED keeps an alpha channel if the file has one. The branches below then
            // bring one, two or three channels up to the four that BlendPicture and the ring code
            // read.
            cv::Mat p = cv::imread(file->string(), cv::IMREAD_UNCHANGED);
            if (p.channels() == 3) cv::cvtColor(p, p, cv::COLOR_BGR2BGRA);
            else if (p.channels() == 1) cv::cvtColor(p, p, cv::COLOR_GRAY2BGRA);
            else if (p.channels() == 2) { // grey and alpha
                // The grey plane is used for blue, green and red alike, and the second plane
                // becomes the alpha.
                std::vector<cv::Mat> ga;
                cv::split(p, ga);
                cv::merge(std::vector<cv::Mat>{ga[0], ga[0], ga[0], ga[1]}, p);
            }
            return p;
        }
#ifdef STARLUME_HAS_BODY_PICTURES
    // What follows the prefix is passed on as the seed, and the picture is requested at 128 pixels
    // or more.
    if (name.starts_with("galaxy:")) return ToBgra(frontend::SpiralGalaxyPicture(name.substr(7), std::max(128, size)));
#endif
    (void)size;
    return {};
}

// A surface map by its looks name ("surface:NAME", "procedural:STYLE:SEED"), BGR.
cv::Mat MapBgr(const std::string& name) {
    // IMREAD_COLOR forces three channels whatever the file holds, as the sphere renderer reads the
    // map as cv::Vec3b.
    if (name.starts_with("surface:"))
        if (auto file = content::FindSurfaceMap(name.substr(8))) return cv::imread(file->string(), cv::IMREAD_COLOR);
#ifdef STARLUME_HAS_BODY_PICTURES
    if (name.starts_with("procedural:")) {
        const std::string rest = name.substr(11);
        // For "procedural:STYLE:7" the rest is "STYLE:7", split into the style and the seed "7".
        // With no second colon, find gives npos: the style is then the whole rest, and npos + 1
        // wraps to 0, so the seed is the whole rest too.
        const std::size_t colon = rest.find(':');
        if (auto style = frontend::ParseSurfaceStyle(rest.substr(0, colon))) {
            cv::Mat bgr;
            cv::cvtColor(ToBgra(frontend::ProceduralSurfaceMap(*style, rest.substr(colon + 1))), bgr,
                         cv::COLOR_BGRA2BGR);
            return bgr;
        }
    }
#endif
    return {};
}

// Gives nothing in three cases: no model is named, its file is not found, or it fails to load. The
// error text is dropped because callers treat all three alike and take another route.
std::optional<content::ShapeModel> LoadModel(const std::optional<std::string>& file) {
    if (!file) return std::nullopt;
    auto path = content::FindShapeModel(*file);
    std::string error;
    return path ? content::LoadShapeModel(*path, error) : std::nullopt;
}

// An empty matrix makes DrawShapeModel use its plain tint instead of a texture.
cv::Mat ModelTexture(const content::ShapeModel& shape) {
    return shape.texture ? cv::imread(shape.texture->string(), cv::IMREAD_COLOR) : cv::Mat();
}

// The upper bound is exclusive, as cv::RNG::uniform defines it, so the defaults give channels from
// 40 to 254.
cv::Scalar RandomColour(cv::RNG& rng, int low = 40, int high = 255) {
    return cv::Scalar(rng.uniform(low, high), rng.uniform(low, high), rng.uniform(low, high));
}

// A lit sphere: colour bands across it, darkening toward a terminator on the lower left.
void DrawShadedDisc(cv::Mat& card, cv::Point centre, int radius, cv::RNG& rng, int bands) {
    const cv::Scalar base = RandomColour(rng, 60, 230);
    const cv::Scalar band = RandomColour(rng, 30, 255);
    const double bandPhase = rng.uniform(0.0, 6.28);
    // With y pointing down, this light comes from the upper right and the front. The vector is
    // very nearly of unit length, so its product with a surface normal peaks at about 1.
    const double lightX = 0.6, lightY = -0.5, lightZ = 0.62;
    for (int y = -radius; y <= radius; ++y) {
        const int row = centre.y + y;
        // Rows and columns off the card are skipped before any access, so a disc may hang over the
        // edge.
        if (row < 0 || row >= card.rows) continue;
        auto* pixels = card.ptr<cv::Vec3b>(row);
        for (int x = -radius; x <= radius; ++x) {
            const int col = centre.x + x;
            if (col < 0 || col >= card.cols) continue;
            const double nx = double(x) / radius, ny = double(y) / radius;
            // The pixel is treated as a point on a unit sphere: nx and ny come from its position,
            // and nz is what makes the length 1. The r2 test above the root keeps its argument
            // from going negative.
            const double r2 = nx * nx + ny * ny;
            if (r2 > 1.0) continue;
            const double nz = std::sqrt(1.0 - r2);
            // The floor of 0.08 keeps the night side faintly visible instead of black.
            const double light = std::max(0.08, nx * lightX + ny * lightY + nz * lightZ);
            // From top to bottom ny runs from -1 to 1, so the sine completes as many cycles as
            // there are bands: 5 bands sweep 10 pi, which is five cycles. The nx term bends the
            // bands toward the sides, and zero bands leave the base colour alone.
            const double mix =
                bands > 0 ? 0.5 + 0.5 * std::sin(ny * bands * std::numbers::pi + bandPhase + 2 * nx * nx) : 0.0;
            for (int c = 0; c < 3; ++c) {
                const double value = (base[c] * (1 - mix) + band[c] * mix) * light;
                pixels[col][c] = cv::saturate_cast<uchar>(value);
            }
        }
    }
}

// Storms, continents and spots: surface detail the tracker can hold on to.
void DrawSurfaceMarks(cv::Mat& card, cv::Point centre, int radius, cv::RNG& rng, int count) {
    // The marks go onto a copy so that they can be clipped to the disc and made translucent before
    // they reach the card.
    cv::Mat marks = card.clone();
    for (int i = 0; i < count; ++i) {
        const double angle = rng.uniform(0.0, 2 * std::numbers::pi);
        // The square root spreads the marks evenly over the area; a plain uniform distance would
        // crowd them at the centre.
        const double distance = std::sqrt(rng.uniform(0.0, 1.0)) * radius * 0.8;
        const cv::Point at(centre.x + int(distance * std::cos(angle)), centre.y + int(distance * std::sin(angle)));
        cv::ellipse(
            marks, at,
            cv::Size(rng.uniform(radius / 14 + 2, radius / 4 + 3), rng.uniform(radius / 20 + 2, radius / 6 + 3)),
            rng.uniform(0, 180), 0, 360, RandomColour(rng, 20, 255), cv::FILLED, cv::LINE_AA);
    }
    // The mask stops 2 pixels short of the rim, so marks that run over the edge do not spoil the
    // outline.
    cv::Mat inside = cv::Mat::zeros(card.size(), CV_8U);
    cv::circle(inside, centre, radius - 2, cv::Scalar(255), cv::FILLED);
    // Where no mark was drawn both inputs are equal, so the blend leaves the disc as it was. A
    // mark shows at 65 percent, letting the shading beneath come through.
    cv::addWeighted(card, 0.35, marks, 0.65, 0, marks);
    marks.copyTo(card, inside);
}

// Works straight on the card without a mask, so the disc must already be there. Later craters
// overlap earlier ones.
void DrawCraters(cv::Mat& card, cv::Point centre, int radius, cv::RNG& rng, int count) {
    for (int i = 0; i < count; ++i) {
        const double angle = rng.uniform(0.0, 2 * std::numbers::pi);
        const double distance = std::sqrt(rng.uniform(0.0, 1.0)) * radius * 0.85;
        const cv::Point at(centre.x + int(distance * std::cos(angle)), centre.y + int(distance * std::sin(angle)));
        const int r = rng.uniform(radius / 30 + 2, radius / 6 + 3);
        // A dark filled floor comes first and a brighter rim 2 pixels thick goes over its edge; in
        // the other order the floor would hide the inner part of the rim.
        cv::circle(card, at, r, cv::Scalar::all(rng.uniform(30, 90)), cv::FILLED, cv::LINE_AA);
        cv::circle(card, at, r, cv::Scalar::all(rng.uniform(150, 230)), 2, cv::LINE_AA);
    }
}

void DrawStar(cv::Mat& card, cv::Point centre, int radius, cv::RNG& rng) {
    const cv::Scalar colour = RandomColour(rng, 120, 255);
    // The 24 rays stand 15 degrees apart. The jitter of 0.1 radians, about 6 degrees, is under
    // half that gap, so neighbours cannot change places.
    for (int i = 0; i < 24; ++i) {
        const double angle = i * std::numbers::pi / 12 + rng.uniform(-0.1, 0.1);
        const double length = radius * rng.uniform(1.05, 1.45);
        cv::line(card, centre, centre + cv::Point(int(length * std::cos(angle)), int(length * std::sin(angle))), colour,
                 rng.uniform(3, 9), cv::LINE_AA);
    }
    // Discs are painted from the largest to the smallest over the inner ends of the rays. At the
    // rim t is 1 and the colour is halved; toward the centre t nears 0 and the added 255 saturates
    // to white.
    for (int r = radius; r > 0; r -= 4) {
        const double t = double(r) / radius;
        cv::circle(card, centre, r, colour * (1.1 - 0.6 * t) + cv::Scalar::all(255 * (1 - t)), cv::FILLED, cv::LINE_AA);
    }
}

void DrawGalaxy(cv::Mat& card, cv::Point centre, int radius, cv::RNG& rng) {
    const int arms = rng.uniform(2, 5);
    const double twist = rng.uniform(2.5, 4.5);
    const cv::Scalar colour = RandomColour(rng, 120, 255);
    for (int i = 0; i < 2500; ++i) {
        // An exponent of 0.5 would spread the dots evenly over the disc; 0.7 gathers them toward
        // the centre.
        const double t = std::pow(rng.uniform(0.0, 1.0), 0.7);
        const int arm = rng.uniform(0, arms);
        // The angle is the arm's own direction, plus a turn that grows with distance and so winds
        // the arm, plus a small scatter that gives it width.
        const double angle = arm * 2 * std::numbers::pi / arms + t * twist + rng.gaussian(0.25);
        const double distance = t * radius;
        const cv::Point p(centre.x + int(distance * std::cos(angle)),
                          centre.y + int(0.75 * distance * std::sin(angle)));
        cv::circle(card, p, rng.uniform(1, 5), colour * rng.uniform(0.5, 1.2), cv::FILLED, cv::LINE_AA);
    }
    cv::circle(card, centre, radius / 8, cv::Scalar(220, 240, 255), cv::FILLED, cv::LINE_AA);
}

void DrawComet(cv::Mat& card, cv::Point centre, int radius, cv::RNG& rng) {
    const double angle = rng.uniform(0.4, 1.2);
    // The angle lies between 0.4 and 1.2 radians and y points down, so the tail runs to the lower
    // right. Each stroke starts at the centre and only its far end is shifted along the normal,
    // which makes a fan.
    const cv::Point2d direction(std::cos(angle), std::sin(angle));
    const cv::Point2d normal(-direction.y, direction.x);
    for (int i = 0; i < 40; ++i) {
        const double spread = rng.uniform(-0.45, 0.45) * radius;
        const cv::Point2d end = cv::Point2d(centre) + direction * (1.6 * radius) + normal * spread;
        cv::line(card, centre, end, RandomColour(rng, 150, 255), rng.uniform(2, 7), cv::LINE_AA);
    }
    cv::circle(card, centre - cv::Point(int(direction.x * radius * 0.6), int(direction.y * radius * 0.6)), radius / 5,
               cv::Scalar(255, 255, 230), cv::FILLED, cv::LINE_AA);
}

void DrawProbe(cv::Mat& card, cv::Point centre, int radius, cv::RNG& rng) {
    const cv::Scalar metal = RandomColour(rng, 120, 230);
    const cv::Rect body(centre.x - radius / 5, centre.y - radius / 4, radius * 2 / 5, radius / 2);
    cv::rectangle(card, body, metal, cv::FILLED);
    for (int side : {-1, 1}) {
        // At radius 100 the body spans -20 to 20 around the centre, the left panel -100 to -30 and
        // the right one 30 to 100. The left gap scales with the radius while the right one is
        // fixed at 10 pixels.
        const cv::Rect panel(side < 0 ? body.x - radius * 4 / 5 : body.br().x + 10, centre.y - radius / 6,
                             radius * 7 / 10, radius / 3);
        cv::rectangle(card, panel, cv::Scalar(140, 60, 30), cv::FILLED);
        for (int x = panel.x; x < panel.br().x; x += 18)
            cv::line(card, {x, panel.y}, {x, panel.br().y}, cv::Scalar(230, 200, 120), 2);
        cv::line(card, {panel.x, centre.y}, {panel.br().x, centre.y}, cv::Scalar(230, 200, 120), 2);
    }
    cv::ellipse(card, cv::Point(centre.x, body.y - radius / 6), cv::Size(radius / 3, radius / 8), 0, 0, 360,
                cv::Scalar(235, 235, 235), cv::FILLED, cv::LINE_AA);
    cv::line(card, cv::Point(centre.x, body.y - radius / 6), cv::Point(centre.x, body.y - radius / 2), metal, 4,
             cv::LINE_AA);
}

// The old drawing by kind, where no picture of the body is installed.
void DrawByKind(cv::Mat& card, cv::Point centre, int radius, BodyKind body, cv::RNG& rng) {
    // Radii are cut to suit each shape. Star rays reach up to 1.45 times the radius they are
    // given, so 3/4 keeps them within about 1.09 of the full one.
    switch (body) {
    case BodyKind::Sun:
    case BodyKind::Star: DrawStar(card, centre, radius * 3 / 4, rng); break;
    case BodyKind::Galaxy: DrawGalaxy(card, centre, radius, rng); break;
    case BodyKind::Comet: DrawComet(card, centre, radius * 3 / 4, rng); break;
    case BodyKind::Probe: DrawProbe(card, centre, radius, rng); break;
    case BodyKind::Moon:
    case BodyKind::Asteroid: {
        const int size = body == BodyKind::Moon ? radius * 4 / 5 : radius * 3 / 5;
        // Zero bands give a plain disc. The craters must use the same centre and size to land on
        // it.
        DrawShadedDisc(card, centre, size, rng, 0);
        DrawCraters(card, centre, size, rng, 25);
        break;
    }
    case BodyKind::Exoplanet:
        // The planet sits toward the lower right to leave the upper left for its star. The marks
        // must repeat this centre and radius exactly, as their mask is built from them.
        DrawShadedDisc(card, centre + cv::Point(radius / 6, radius / 6), radius * 2 / 3, rng, 5);
        DrawSurfaceMarks(card, centre + cv::Point(radius / 6, radius / 6), radius * 2 / 3, rng, 20);
        DrawStar(card, centre - cv::Point(radius * 2 / 3, radius * 2 / 3), radius / 5, rng);
        break;
    default:
        // Serves planets and any kind without its own case, with 3 to 8 bands.
        DrawShadedDisc(card, centre, radius * 4 / 5, rng, rng.uniform(3, 9));
        DrawSurfaceMarks(card, centre, radius * 4 / 5, rng, 30);
    }
}

} // namespace

void DrawBodyPicture(cv::Mat& card, cv::Rect area, const std::string& name, const std::string& kind,
                     const CardFacts& facts, cv::RNG& rng) {
    const cv::Point centre(area.x + area.width / 2, area.y + area.height / 2);
    // A margin of 10 pixels is kept inside the area on its shorter side.
    const int radius = std::min(area.width, area.height) / 2 - 10;
    // A word the card list does not know yet is drawn as a planet.
    const BodyKind body = ParseBodyKind(kind).value_or(BodyKind::Planet);
    // A break means that nothing has been drawn yet and no random number used, so DrawByKind
    // starts from the same rng state whichever case led there.
    switch (body) {
    case BodyKind::Sun:
    case BodyKind::Star: {
        // The Sun's temperature is fixed whatever the facts say, and a star with no positive
        // temperature is taken as 5800 K.
        const double kelvin = body == BodyKind::Sun ? 5772 : (facts.kelvin > 0 ? facts.kelvin : 5800);
        cv::Mat star = StarPictureBgra(kelvin, 2 * radius);
        if (star.empty()) break;
        BlendPicture(card, centre, 2 * radius, star, false);
        return;
    }
    case BodyKind::Galaxy:
        // Without a named picture the body's name becomes the seed. The picture is added to the
        // card, so its black parts leave the sky unchanged.
        if (cv::Mat picture = PictureBgra(facts.picture.value_or("galaxy:" + name), 2 * radius); !picture.empty()) {
            BlendPicture(card, centre, 2 * radius, picture, true);
            return;
        }
        break;
    case BodyKind::Comet:
        if (auto shape = LoadModel(facts.model)) {
            // Subtracting a negative y moves the nucleus down, so it sits at the lower left and
            // leaves room for the tail.
            const cv::Point nucleus = centre - cv::Point(radius / 3, -radius / 3);
            for (int i = 0; i < 30; ++i) { // the tail, streaming up and to the right
                const double spread = rng.uniform(-0.3, 0.3);
                cv::line(card, nucleus,
                         nucleus + cv::Point(int(radius * (1.3 + spread * 0.5)), int(-radius * (1.1 - spread))),
                         cv::Scalar(255, 230, 200) * rng.uniform(0.4, 0.9), rng.uniform(2, 6), cv::LINE_AA);
            }
            // The glow goes over the root of the tail and the solid nucleus over both; drawn
            // earlier, the nucleus would be veiled.
            DrawGlow(card, nucleus, radius / 2, cv::Scalar(255, 220, 170), 0.9);
            DrawShapeModel(card, nucleus, radius / 5, *shape, {}, cv::Scalar(90, 95, 100));
            return;
        }
        break;
    case BodyKind::Probe: break;
    default: {
        const int size = radius * 4 / 5;
        if (auto shape = LoadModel(facts.model)) {
            // A shape model takes precedence over a surface map. When the facts name a surface,
            // the model's own texture is not loaded and the shape shows in the grey tint.
            DrawShapeModel(card, centre, size, *shape, facts.surface ? cv::Mat() : ModelTexture(*shape),
                           cv::Scalar(140, 145, 150));
            return;
        }
        cv::Mat map = MapBgr(facts.surface.value_or("surface:" + name));
        if (map.empty()) break;
        cv::Mat rings = facts.rings ? PictureBgra(*facts.rings, 0) : cv::Mat();
        // The globe shrinks to make room for rings reaching 2.2 body radii. At radius 200 the size
        // is 160 and the globe 96, so the rings reach about 211 pixels; at full size they would
        // reach 352.
        if (!rings.empty()) DrawRingedSphere(card, centre, size * 3 / 5, map, rings, 2.2, facts.tilt);
        else DrawMappedSphere(card, centre, size, map, facts.tilt);
        return;
    }
    }
    DrawByKind(card, centre, radius, body, rng);
}

} // namespace starlume::cards
