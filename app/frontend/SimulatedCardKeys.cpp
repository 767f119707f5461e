#include "app/frontend/SimulatedCardKeys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "platform/tracking/ImageTargetBehaviour.h"
#include "platform/tracking/SimulatedTrackingKit.h"

namespace starlume::frontend {
namespace {

// Scene units are the camera kit's (a centimetre each): cards 30 cm away, a card width and a
// half apart, tipped 35 degrees back from facing the camera.
constexpr float kDistance = 30, kColumnStep = 13, kRowStep = 11, kFaceTilt = -55;

tracking::SimulatedTrackingKit* Kit() {
    return dynamic_cast<tracking::SimulatedTrackingKit*>(&tracking::TrackingKit::Instance());
}

bool Shown(tracking::TrackingStatus s) {
    return s == tracking::TrackingStatus::DETECTED || s == tracking::TrackingStatus::TRACKED ||
           s == tracking::TrackingStatus::EXTENDED_TRACKED;
}

} // namespace

void SimulatedCardKeys::Attach(sl::World& world) {
    hook_ = world.onFrameStart.Connect([this, &world] { OnFrameStart(world); });
}

void SimulatedCardKeys::Detach(sl::World&) { hook_.Disconnect(); }

void SimulatedCardKeys::OnFrameStart(sl::World& world) {
    tracking::SimulatedTrackingKit* kit = Kit();
    if (!kit) return;
    sl::Input& in = world.input();
    int pressed = -1;
    for (int i = 0; i < 10; ++i)
        if (in.GetKeyDown("F" + std::to_string(i + 1))) pressed = i;
    if (pressed < 0) return;
    std::vector<tracking::ImageTargetBehaviour*> cards = kit->AllTargets();
    std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    if (pressed == 9) {
        for (auto* card : cards)
            if (Shown(card->status())) kit->SetCard(card->name(), tracking::TrackingStatus::NO_POSE);
        return;
    }
    if (pressed >= static_cast<int>(cards.size())) return;
    tracking::ImageTargetBehaviour* card = cards[static_cast<std::size_t>(pressed)];
    if (Shown(card->status())) {
        kit->SetCard(card->name(), tracking::TrackingStatus::NO_POSE);
        return;
    }
    // Nine places on a 3 x 3 grid at arm's length in front of the camera, as a hand holds a card:
    // its face turned to the camera and tipped back, so the body stands up off it.
    sl::Camera* cam = sl::Camera::main();
    sl::Vector3 origin, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0}, euler{kFaceTilt, 0, 0};
    if (cam) {
        const sl::Transform* t = cam->transform();
        origin = t->position();
        forward = t->forward();
        right = t->right();
        up = t->up();
        euler = t->eulerAngles() + sl::Vector3{kFaceTilt, 0, 0};
    }
    float column = static_cast<float>(pressed % 3 - 1), row = static_cast<float>(1 - pressed / 3);
    sl::Vector3 position = origin + forward * kDistance + right * (column * kColumnStep) + up * (row * kRowStep);
    kit->SetCard(card->name(), tracking::TrackingStatus::TRACKED, position, euler);
}

const char* SimulatedCardKeys::Hint() {
    return "No camera is attached. Press F1 to F9 to show a card, F10 to hide them all.";
}

const char* SimulatedCardKeys::Help() {
    return R"(Window keys: the mouse is the pointer and touch; the wheel or Ctrl+drag is two fingers pinching;
Escape is the back key. In the VR and mixed modes a right-button drag or the arrow keys turn the
head, and Right Alt, Right Shift or a click is the viewer's click (--mono draws one view).
With no camera attached, F1 to F9 show or hide the first nine cards (in name order) in front of the
camera, and F10 hides them all.
)";
}

} // namespace starlume::frontend
