#include "engine/services/device/CameraPermission.h"

namespace sl {

void CameraPermission::Request(Callback callback) {
    if (callback) pending_.push_back(std::move(callback));
}

void CameraPermission::DeliverAnswers() {
    if (status_ == PermissionStatus::NotDetermined || pending_.empty()) return;
    // A callback may ask again; that request waits for the next delivery.
    std::vector<Callback> answering;
    answering.swap(pending_);
    const bool granted = isGranted();
    for (auto& callback : answering) callback(granted);
}

} // namespace sl
