/*
 * Renders bodies pixel by pixel into an 8-bit BGR card, clipping at its edges so that a shape may
 * hang over them. Spheres and shape models share one fixed light and the bilinear Sample lookup,
 * and write through Put, which mixes a colour into the card. A ringed sphere is built in layers
 * from DrawRingHalf and DrawMappedSphere, while shape models resolve overlap with a depth buffer
 * of their own. Nothing is kept between calls, so whatever is drawn later lands on top.
 */
#include "tools/cards/BodyRender.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace starlume::cards {
namespace {

constexpr double kPi = std::numbers::pi;
// Light from the upper left, in front: x right, y down, z toward the viewer.
const cv::Vec3d kLight = cv::normalize(cv::Vec3d(-0.55, -0.5, 0.67));

// Blends the four nearest pixels of a non-empty BGR map. Longitude u wraps round, while v stops at
// the top and bottom rows.
cv::Vec3d Sample(const cv::Mat& map, double u, double v) {
    // Pixel centres lie at half steps, hence the -0.5. On a map 100 wide, u = 0 gives x = -0.5, an
    // even mix of columns 99 and 0, which hides the seam.
    const double x = (u - std::floor(u)) * map.cols - 0.5, y = std::clamp(v, 0.0, 1.0) * map.rows - 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = std::clamp(static_cast<int>(std::floor(y)), 0, map.rows - 1);
    const int y1 = std::min(y0 + 1, map.rows - 1);
    // At v = 0, y is -0.5 and the clamp makes fy 0, so the top row is used alone instead of being
    // extrapolated.
    const double fx = x - x0, fy = std::clamp(y - y0, 0.0, 1.0);
    auto at = [&](int xi, int yi) {
        // The remainder of a negative number is negative in C++, so the width is added and the
        // remainder taken again: -1 becomes 99 on a map 100 wide.
        const cv::Vec3b c = map.at<cv::Vec3b>(yi, ((xi % map.cols) + map.cols) % map.cols);
        return cv::Vec3d(c[0], c[1], c[2]);
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y1) * (1 - fx) + at(x0 + 1, y1) * fx) * fy;
}

// Skips points off the card, so callers need no bounds check of their own. An alpha of 1 replaces
// the pixel.
void Put(cv::Mat& card, int x, int y, const cv::Vec3d& bgr, double alpha = 1) {
    if (x < 0 || y < 0 || x >= card.cols || y >= card.rows) return;
    cv::Vec3b& o = card.at<cv::Vec3b>(y, x);
    for (int c = 0; c < 3; ++c) o[c] = cv::saturate_cast<uchar>(o[c] * (1 - alpha) + bgr[c] * alpha);
}

// The rings' colour at a point of their plane (distance from the centre in body radii), or
// nothing outside them.
bool RingAt(const cv::Mat& radial, double outer, double r, cv::Vec4d& out) {
    // The inner edge is a fixed share of the outer one: with outer at 2.2 the rings begin at about
    // 1.17 body radii.
    const double inner = outer * 0.53;
    if (r < inner || r > outer || radial.empty()) return false;
    // At r equal to outer the formula gives the column count itself, one past the end, so it is
    // clamped.
    const int x = std::clamp(static_cast<int>((r - inner) / (outer - inner) * radial.cols), 0, radial.cols - 1);
    // One row is enough because the colour depends only on the distance from the centre.
    const cv::Vec4b c = radial.at<cv::Vec4b>(radial.rows / 2, x);
    out = cv::Vec4d(c[0], c[1], c[2], c[3] / 255.0);
    // Nearly clear pixels count as gaps: an alpha of 5 out of 255 is dropped, 6 is kept.
    return out[3] > 0.02;
}

void DrawRingHalf(cv::Mat& card, cv::Point centre, int radius, const cv::Mat& radial, double outer, double tilt,
                  bool front) {
    // The ring plane seen from a little above: y squashed by sin(elevation), turned by the tilt.
    const double squash = 0.32, c = std::cos(tilt), s = std::sin(tilt);
    const int reach = static_cast<int>(radius * outer) + 2;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            // Undoes the tilt, then the squash. Without tilt, a pixel 32 below the centre lies 100
            // out in the ring plane, or 2 body radii when the radius is 50.
            const double px = dx * c + dy * s, py = (-dx * s + dy * c) / squash; // back into the plane
            const double r = std::hypot(px, py) / radius;
            cv::Vec4d ring;
            // The lower part of the ellipse is the near one. Points with py exactly 0 belong to
            // the back half alone, so the two passes never paint the same pixel twice.
            if ((py > 0) != front || !RingAt(radial, outer, r, ring)) continue;
            // In front of the body, or behind it where the body does not cover it.
            const bool hidden = !front && dx * dx + dy * dy < radius * radius;
            if (!hidden) Put(card, centre.x + dx, centre.y + dy, cv::Vec3d(ring[0], ring[1], ring[2]), ring[3] * 0.9);
        }
}

} // namespace

void DrawMappedSphere(cv::Mat& card, cv::Point centre, int radius, const cv::Mat& map, double tiltDegrees) {
    const double tilt = tiltDegrees * kPi / 180, ct = std::cos(tilt), st = std::sin(tilt);
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const double nx = double(dx) / radius, ny = double(dy) / radius, r2 = nx * nx + ny * ny;
            if (r2 > 1) continue;
            const double nz = std::sqrt(1 - r2);
            // Into the body's own frame: its axis tipped toward the right by the tilt.
            const double bx = nx * ct + ny * st, by = -nx * st + ny * ct;
            // The middle of the disc has longitude 0. Latitude takes -by because y points down,
            // and the clamp keeps rounding from pushing asin out of its range.
            const double lon = std::atan2(bx, nz), lat = std::asin(std::clamp(-by, -1.0, 1.0));
            // The map's middle column faces the viewer. Longitude stays within a quarter turn
            // either way, so only u from 0.25 to 0.75 shows; north, at +90 degrees, gives v = 0,
            // the top row.
            const cv::Vec3d albedo = Sample(map, 0.5 + lon / (2 * kPi), 0.5 - lat / kPi);
            // The light uses the untilted normal, so tilting the body turns its map but not its
            // shadow.
            const double lambert = std::max(0.0, nx * kLight[0] + ny * kLight[1] + nz * kLight[2]);
            const double light = 0.12 + 0.95 * lambert;
            // A soft rim so the disc does not end in a jagged edge.
            const double edge = std::clamp((1 - std::sqrt(r2)) * radius, 0.0, 1.0);
            Put(card, centre.x + dx, centre.y + dy, albedo * light, edge);
        }
}

void DrawRingedSphere(cv::Mat& card, cv::Point centre, int radius, const cv::Mat& map, const cv::Mat& radial,
                      double outer, double tiltDegrees) {
    // DrawRingHalf takes radians and DrawMappedSphere degrees. Both must get the same angle, or
    // the rings would leave the plane of the equator.
    const double tilt = tiltDegrees * kPi / 180;
    DrawRingHalf(card, centre, radius, radial, outer, tilt, false);
    DrawMappedSphere(card, centre, radius, map, tiltDegrees);
    DrawRingHalf(card, centre, radius, radial, outer, tilt, true);
}

// Projects the model without perspective and fills it triangle by triangle, each with a single
// colour. A vertex holds its position in floats 0 to 2 and its texture coordinates in 6 and 7.
void DrawShapeModel(cv::Mat& card, cv::Point centre, int radius, const content::ShapeModel& model,
                    const cv::Mat& texture, cv::Scalar tint) {
    // Seen turned a little, so the shape shows its relief; depth toward the viewer is +z.
    const double yaw = 0.6, pitch = 0.35;
    // Turns the vertex about the vertical axis first and then tips it; swapping the two would give
    // another view.
    auto view = [&](const float* v) {
        const double x = v[0] * std::cos(yaw) + v[2] * std::sin(yaw), z = -v[0] * std::sin(yaw) + v[2] * std::cos(yaw);
        const double y = v[1] * std::cos(pitch) - z * std::sin(pitch),
                     z2 = v[1] * std::sin(pitch) + z * std::cos(pitch);
        return cv::Vec3d(x, -y, -z2); // image y down; the engine looks along +z, the viewer here along -z
    };
    const std::size_t n = model.vertexCount();
    std::vector<cv::Vec3d> at(n);
    for (std::size_t i = 0; i < n; ++i) at[i] = view(&model.vertices[i * content::ShapeModel::kFloatsPerVertex]);
    // A larger z is nearer, so every pixel starts far behind the model and the first triangle to
    // reach it wins.
    cv::Mat depth(card.size(), CV_64F, cv::Scalar(-1e9));
    const double scale = 2.0 * radius; // the model fits a sphere of diameter 1
    // The bound drops an incomplete triple at the end of the index list.
    for (std::size_t f = 0; f + 2 < model.indices.size(); f += 3) {
        const std::uint32_t ia = model.indices[f], ib = model.indices[f + 1], ic = model.indices[f + 2];
        const cv::Vec3d a = at[ia], b = at[ib], c = at[ic];
        cv::Vec3d normal = cv::normalize((b - a).cross(c - a));
        if (normal[2] < 0) normal = -normal; // the side the viewer sees; the depth buffer keeps the nearest
        const double light = 0.15 + 0.9 * std::max(0.0, normal.dot(kLight));
        cv::Vec3d colour(tint[0], tint[1], tint[2]);
        if (!texture.empty()) {
            const float* va = &model.vertices[ia * content::ShapeModel::kFloatsPerVertex];
            const float* vb = &model.vertices[ib * content::ShapeModel::kFloatsPerVertex];
            const float* vc = &model.vertices[ic * content::ShapeModel::kFloatsPerVertex];
            // The texture is read once per face, at the mean of its corners. The 1 - v turns
            // coordinates that count upward into image rows that count down.
            const double u = (va[6] + vb[6] + vc[6]) / 3.0, v = (va[7] + vb[7] + vc[7]) / 3.0;
            colour = Sample(texture, u, 1 - v);
        }
        const cv::Point2d pa(centre.x + a[0] * scale, centre.y + a[1] * scale),
            pb(centre.x + b[0] * scale, centre.y + b[1] * scale), pc(centre.x + c[0] * scale, centre.y + c[1] * scale);
        // The triangle's bounding box is cut to the card. One wholly outside leaves an empty
        // range, and the loops do not run.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
        const int x1 = std::min(card.cols - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
        const int y1 = std::min(card.rows - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
        // This is twice the signed area. Dividing by it below makes the weights positive inside
        // the triangle for either winding order.
        const double area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
        // A face seen edge-on has no area to fill and would cause a division by zero.
        if (std::abs(area) < 1e-9) continue;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double w0 = ((pb.x - px) * (pc.y - py) - (pc.x - px) * (pb.y - py)) / area;
                const double w1 = ((pc.x - px) * (pa.y - py) - (pa.x - px) * (pc.y - py)) / area;
                const double w2 = 1 - w0 - w1;
                // Weights of exactly 0 count as inside, so neighbouring triangles leave no gap
                // along a shared edge.
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                // Plain linear weights are right for depth here because the projection is
                // parallel.
                const double z = w0 * a[2] + w1 * b[2] + w2 * c[2];
                double& d = depth.at<double>(y, x);
                if (z <= d) continue;
                d = z;
                Put(card, x, y, colour * light);
            }
    }
}

// Adds light to the card and never darkens it. Halfway out at strength 0.9 the factor is 0.25 *
// 0.9 = 0.225, so a channel of 220 adds about 50.
void DrawGlow(cv::Mat& card, cv::Point centre, int radius, cv::Scalar colour, double strength) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const double d = std::hypot(dx, dy) / radius;
            if (d >= 1) continue;
            const double a = std::pow(1 - d, 2.0) * strength;
            const int x = centre.x + dx, y = centre.y + dy;
            if (x < 0 || y < 0 || x >= card.cols || y >= card.rows) continue;
            cv::Vec3b& o = card.at<cv::Vec3b>(y, x);
            for (int c = 0; c < 3; ++c) o[c] = cv::saturate_cast<uchar>(o[c] + colour[c] * a);
        }
}

// The picture must have four 8-bit channels, as it is read as cv::Vec4b. One that is not square is
// stretched to a square.
void BlendPicture(cv::Mat& card, cv::Point centre, int size, const cv::Mat& picture, bool additive) {
    if (picture.empty() || size <= 0) return;
    cv::Mat scaled;
    // INTER_AREA averages the source pixels when shrinking, which avoids speckle from skipped
    // ones.
    cv::resize(picture, scaled, cv::Size(size, size), 0, 0, cv::INTER_AREA);
    const int left = centre.x - size / 2, top = centre.y - size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int cx = left + x, cy = top + y;
            if (cx < 0 || cy < 0 || cx >= card.cols || cy >= card.rows) continue;
            const cv::Vec4b p = scaled.at<cv::Vec4b>(y, x);
            cv::Vec3b& o = card.at<cv::Vec3b>(cy, cx);
            const double a = p[3] / 255.0;
            // With 100 on the card, 200 in the picture and an alpha of one half, adding gives 200
            // and blending gives 150. Sums above 255 saturate.
            for (int c = 0; c < 3; ++c)
                o[c] = additive ? cv::saturate_cast<uchar>(o[c] + p[c] * a)
                                : cv::saturate_cast<uchar>(o[c] * (1 - a) + p[c] * a);
        }
}

} // namespace starlume::cards
