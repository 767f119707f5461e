#include "server/EventStream.h"

#include <spdlog/spdlog.h>

#include <mutex>

#include "protocol/ChangeEvents.h"

namespace starlume::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
namespace events = protocol::events;

class EventStreamBody final : public http::StreamBody, public std::enable_shared_from_this<EventStreamBody> {
public:
    EventStreamBody(ServerContext& context, std::shared_ptr<Subscription> subscription, Caller caller,
                    std::string credential, SteadyClock::time_point credentialExpiry)
        : context_(context), subscription_(std::move(subscription)), caller_(std::move(caller)),
          credential_(std::move(credential)), nextKeepAlive_(SteadyClock::now() + context.keepAliveInterval),
          credentialExpiry_(credentialExpiry) {}

    ~EventStreamBody() override { Stop(); }

    void Start(std::function<void()> wake, std::function<void(Task)> inBackground) override {
        {
            std::lock_guard lock(mutex_);
            wake_ = wake;
            background_ = std::move(inBackground);
        }
        subscription_->SetReaderWake(std::move(wake));
    }

    Pulled Pull(Clock::time_point now, std::size_t room) override {
        auto taken = subscription_->Take(room);
        Pulled pulled;
        if (taken.overflowed) {
            spdlog::info("a subscriber of /{} fell too far behind and was dropped",
                         protocol::JoinPath(subscription_->Path()));
            pulled.abandon = true;
            return pulled;
        }
        pulled.texts = std::move(taken.events);
        if (taken.closed) {
            pulled.finished = true;
            return pulled;
        }
        std::lock_guard lock(mutex_);
        if (taken.woken) recheck_ = true;
        if (checkDone_) {
            checkDone_ = false;
            if (ending_) {
                pulled.texts.push_back(context_.hub.Meter().Make(*ending_));
                pulled.finished = true;
                return pulled;
            }
            if (checkedForKeepAlive_) {
                pulled.texts.push_back(KeepAlive());
                nextKeepAlive_ = now + context_.keepAliveInterval;
            }
            // Expiry is counted in whole seconds; look again shortly rather than spin.
            if (now >= credentialExpiry_) credentialExpiry_ = now + std::chrono::milliseconds(250);
        }
        // Access and credential are re-checked when something may have changed them: a wake-up
        // (rules reloaded, password changed), the credential's expiry, and each keep-alive.
        if (!checkInFlight_ && background_ && (recheck_ || now >= nextKeepAlive_ || now >= credentialExpiry_)) {
            recheck_ = false;
            checkInFlight_ = true;
            checkedForKeepAlive_ = now >= nextKeepAlive_;
            background_([self = shared_from_this()] { self->Check(); });
        }
        return pulled;
    }

    void Stop() override {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            stopped_ = true;
            wake_ = nullptr;
            background_ = nullptr;
        }
        subscription_->SetReaderWake(nullptr);
        context_.database.Unsubscribe(subscription_.get());
    }

private:
    SharedText KeepAlive() const { return context_.hub.Meter().Make(StreamEvent{events::kKeepAlive, "null"}); }

    // Why the stream must end now, as its final event, if it must.
    std::optional<StreamEvent> Ending() const {
        if (caller_.uid && !context_.auth.VerifyIdToken(credential_))
            return StreamEvent{events::kAuthRevoked, "\"credential is no longer valid\""};
        if (!context_.rules.Current()->CanRead(caller_, subscription_->Path()))
            return StreamEvent{events::kCancel, "null"};
        return std::nullopt;
    }

    void Check() {
        std::optional<StreamEvent> ending;
        try {
            ending = Ending();
        } catch (const std::exception& error) {
            spdlog::warn("checking a stream of /{} failed: {}", protocol::JoinPath(subscription_->Path()),
                         error.what());
        }
        std::function<void()> wake;
        {
            std::lock_guard lock(mutex_);
            ending_ = std::move(ending);
            checkDone_ = true;
            checkInFlight_ = false;
            wake = wake_;
        }
        if (wake) wake();
    }

    ServerContext& context_;
    const std::shared_ptr<Subscription> subscription_;
    const Caller caller_;
    const std::string credential_; // a user's ID token, re-checked while the stream lasts

    std::mutex mutex_;
    std::function<void()> wake_;
    std::function<void(Task)> background_;
    SteadyClock::time_point nextKeepAlive_;
    SteadyClock::time_point credentialExpiry_;
    bool recheck_ = false;
    bool checkInFlight_ = false;
    bool checkDone_ = false;
    bool checkedForKeepAlive_ = false;
    std::optional<StreamEvent> ending_;
    bool stopped_ = false;
};

} // namespace

void ServeEventStream(ServerContext& context, const TreePath& path, const Caller& caller, const std::string& credential,
                      http::HttpResponse& response) {
    auto expiry = SteadyClock::time_point::max();
    if (caller.uid) {
        if (auto claims = context.auth.VerifyIdToken(credential))
            expiry = SteadyClock::now() + std::chrono::seconds(claims->expiresAt - AuthService::Now());
    }
    auto subscription = context.database.Subscribe(path);
    response.SetHeader("Cache-Control", "no-cache");
    response.contentType = protocol::kEventStreamMediaType;
    response.stream = std::make_shared<EventStreamBody>(context, std::move(subscription), caller, credential, expiry);
}

} // namespace starlume::server
