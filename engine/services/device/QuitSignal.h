#pragma once
// The application's request to quit. The front end closes its window and the headless runner
// stops stepping when it is raised; both install the handler. Main thread only.
#include <functional>

namespace sl {

class QuitSignal {
public:
    using Handler = std::function<void(int exitCode)>;

    // The first request wins; later ones change nothing.
    void Request(int exitCode = 0);
    bool isRequested() const { return requested_; }
    int exitCode() const { return exitCode_; }
    // The handler runs once per request; installed after a request, it runs at once.
    void SetHandler(Handler handler);

private:
    bool requested_ = false;
    bool handled_ = false;
    int exitCode_ = 0;
    Handler handler_;
};

} // namespace sl
