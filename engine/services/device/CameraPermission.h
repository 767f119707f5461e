#pragma once
// Access to the camera. A desktop has no system prompt, so access is granted unless a test (or a
// future platform layer) says otherwise. Requests are answered asynchronously: the callback runs
// in a later Device::Update() on the main thread, once the status is decided.
#include <functional>
#include <vector>

namespace sl {

enum class PermissionStatus { NotDetermined, Granted, Denied };

class CameraPermission {
public:
    using Callback = std::function<void(bool granted)>;

    PermissionStatus status() const { return status_; }
    bool isGranted() const { return status_ == PermissionStatus::Granted; }
    // Deciding the status (Granted or Denied) answers the waiting requests at the next update.
    void SetStatus(PermissionStatus status) { status_ = status; }

    void Request(Callback callback);
    bool hasPendingRequests() const { return !pending_.empty(); }
    // Runs the callbacks of the waiting requests if the status is decided.
    void DeliverAnswers();

private:
    PermissionStatus status_ = PermissionStatus::Granted;
    std::vector<Callback> pending_;
};

} // namespace sl
