#include "engine/services/device/QuitSignal.h"

namespace sl {

void QuitSignal::Request(int exitCode) {
    if (requested_) return;
    requested_ = true;
    exitCode_ = exitCode;
    if (handler_) {
        handled_ = true;
        handler_(exitCode_);
    }
}

void QuitSignal::SetHandler(Handler handler) {
    handler_ = std::move(handler);
    if (requested_ && !handled_ && handler_) {
        handled_ = true;
        handler_(exitCode_);
    }
}

} // namespace sl
