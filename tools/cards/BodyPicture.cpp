#include "tools/cards/BodyPicture.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <numbers>

#include "catalogue/BodyKind.h"

namespace starlume::cards {
namespace {

cv::Scalar RandomColour(cv::RNG& rng, int low = 40, int high = 255) {
    return cv::Scalar(rng.uniform(low, high), rng.uniform(low, high), rng.uniform(low, high));
}

// A lit sphere: colour bands across it, darkening toward a terminator on the lower left.
void DrawShadedDisc(cv::Mat& card, cv::Point centre, int radius, cv::RNG& rng, int bands) {
    const cv::Scalar base = RandomColour(rng, 60, 230);
    const cv::Scalar band = RandomColour(rng, 30, 255);
    const double bandPhase = rng.uniform(0.0, 6.28);
    const double lightX = 0.6, lightY = -0.5, lightZ = 0.62;
    for (int y = -radius; y <= radius; ++y) {
        const int row = centre.y + y;
        if (row < 0 || row >= card.rows) continue;
        auto* pixels = card.ptr<cv::Vec3b>(row);
        for (int x = -radius; x <= radius; ++x) {
            const int col = centre.x + x;
            if (col < 0 || col >= card.cols) continue;
            const double nx = double(x) / radius, ny = double(y) / radius;
            const double r2 = nx * nx + ny * ny;
            if (r2 > 1.0) continue;
            const double nz = std::sqrt(1.0 - r2);
            const double light = std::max(0.08, nx * lightX + ny * lightY + nz * lightZ);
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
    cv::Mat marks = card.clone();
    for (int i = 0; i < count; ++i) {
        const double angle = rng.uniform(0.0, 2 * std::numbers::pi);
        const double distance = std::sqrt(rng.uniform(0.0, 1.0)) * radius * 0.8;
        const cv::Point at(centre.x + int(distance * std::cos(angle)), centre.y + int(distance * std::sin(angle)));
        cv::ellipse(
            marks, at,
            cv::Size(rng.uniform(radius / 14 + 2, radius / 4 + 3), rng.uniform(radius / 20 + 2, radius / 6 + 3)),
            rng.uniform(0, 180), 0, 360, RandomColour(rng, 20, 255), cv::FILLED, cv::LINE_AA);
    }
    cv::Mat inside = cv::Mat::zeros(card.size(), CV_8U);
    cv::circle(inside, centre, radius - 2, cv::Scalar(255), cv::FILLED);
    cv::addWeighted(card, 0.35, marks, 0.65, 0, marks);
    marks.copyTo(card, inside);
}

void DrawCraters(cv::Mat& card, cv::Point centre, int radius, cv::RNG& rng, int count) {
    for (int i = 0; i < count; ++i) {
        const double angle = rng.uniform(0.0, 2 * std::numbers::pi);
        const double distance = std::sqrt(rng.uniform(0.0, 1.0)) * radius * 0.85;
        const cv::Point at(centre.x + int(distance * std::cos(angle)), centre.y + int(distance * std::sin(angle)));
        const int r = rng.uniform(radius / 30 + 2, radius / 6 + 3);
        cv::circle(card, at, r, cv::Scalar::all(rng.uniform(30, 90)), cv::FILLED, cv::LINE_AA);
        cv::circle(card, at, r, cv::Scalar::all(rng.uniform(150, 230)), 2, cv::LINE_AA);
    }
}

void DrawStar(cv::Mat& card, cv::Point centre, int radius, cv::RNG& rng) {
    const cv::Scalar colour = RandomColour(rng, 120, 255);
    for (int i = 0; i < 24; ++i) {
        const double angle = i * std::numbers::pi / 12 + rng.uniform(-0.1, 0.1);
        const double length = radius * rng.uniform(1.05, 1.45);
        cv::line(card, centre, centre + cv::Point(int(length * std::cos(angle)), int(length * std::sin(angle))), colour,
                 rng.uniform(3, 9), cv::LINE_AA);
    }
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
        const double t = std::pow(rng.uniform(0.0, 1.0), 0.7);
        const int arm = rng.uniform(0, arms);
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

} // namespace

void DrawBodyPicture(cv::Mat& card, cv::Rect area, const std::string& kind, cv::RNG& rng) {
    const cv::Point centre(area.x + area.width / 2, area.y + area.height / 2);
    const int radius = std::min(area.width, area.height) / 2 - 10;
    // A word the card list does not know yet is drawn as a planet.
    const BodyKind body = ParseBodyKind(kind).value_or(BodyKind::Planet);
    switch (body) {
    case BodyKind::Sun:
    case BodyKind::Star: DrawStar(card, centre, radius * 3 / 4, rng); break;
    case BodyKind::Galaxy: DrawGalaxy(card, centre, radius, rng); break;
    case BodyKind::Comet: DrawComet(card, centre, radius * 3 / 4, rng); break;
    case BodyKind::Probe: DrawProbe(card, centre, radius, rng); break;
    case BodyKind::Moon:
    case BodyKind::Asteroid: {
        const int size = body == BodyKind::Moon ? radius * 4 / 5 : radius * 3 / 5;
        DrawShadedDisc(card, centre, size, rng, 0);
        DrawCraters(card, centre, size, rng, 25);
        break;
    }
    case BodyKind::Exoplanet:
        DrawShadedDisc(card, centre + cv::Point(radius / 6, radius / 6), radius * 2 / 3, rng, 5);
        DrawSurfaceMarks(card, centre + cv::Point(radius / 6, radius / 6), radius * 2 / 3, rng, 20);
        DrawStar(card, centre - cv::Point(radius * 2 / 3, radius * 2 / 3), radius / 5, rng);
        break;
    default:
        DrawShadedDisc(card, centre, radius * 4 / 5, rng, rng.uniform(3, 9));
        DrawSurfaceMarks(card, centre, radius * 4 / 5, rng, 30);
        if (rng.uniform(0, 3) == 0) {
            cv::ellipse(card, centre, cv::Size(radius, radius / 4), rng.uniform(-20, 20), 0, 360,
                        RandomColour(rng, 150, 255), 6, cv::LINE_AA);
        }
    }
}

} // namespace starlume::cards
