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
    // Nine places on a 3 x 3 grid in front of the camera, face towards it.
    sl::Camera* cam = sl::Camera::main();
    sl::Vector3 origin, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0}, euler{-90, 0, 0};
    if (cam) {
        const sl::Transform* t = cam->transform();
        origin = t->position();
        forward = t->forward();
        right = t->right();
        up = t->up();
        euler = t->eulerAngles() + sl::Vector3{-90, 0, 0};
    }
    float column = static_cast<float>(pressed % 3 - 1), row = static_cast<float>(1 - pressed / 3);
    sl::Vector3 position = origin + forward * 0.6f + right * (column * 0.22f) + up * (row * 0.16f);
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
