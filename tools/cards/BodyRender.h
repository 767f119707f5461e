#pragma once
// The card printer's drawing of bodies from their real pictures, into a BGR card: a sphere lit
// from the upper left wrapped in its equirectangular surface map, planetary rings, a shape model
// of a small body (shaded per face, with a depth buffer), a soft glow, and a picture blended over
// the card's sky.
#include <opencv2/core.hpp>

#include "content/ShapeModels.h"

namespace starlume::cards {

void DrawMappedSphere(cv::Mat& card, cv::Point centre, int radius, const cv::Mat& mapBgr, double tiltDegrees);
// `radial`: a picture whose width runs from the rings' inner edge to their outer one (BGRA);
// `outer` in body radii. The half behind the body is drawn first, then `drawBody`, then the half
// in front.
void DrawRingedSphere(cv::Mat& card, cv::Point centre, int radius, const cv::Mat& mapBgr, const cv::Mat& radialBgra,
                      double outer, double tiltDegrees);
void DrawShapeModel(cv::Mat& card, cv::Point centre, int radius, const content::ShapeModel& model,
                    const cv::Mat& textureBgr, cv::Scalar tint);
void DrawGlow(cv::Mat& card, cv::Point centre, int radius, cv::Scalar colourBgr, double strength);
// A BGRA picture centred on `centre`, `size` pixels across, alpha-blended (or added, for a
// picture of light on black).
void BlendPicture(cv::Mat& card, cv::Point centre, int size, const cv::Mat& pictureBgra, bool additive);

} // namespace starlume::cards
