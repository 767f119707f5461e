#pragma once
// One value subscription: a server-sent event stream of GET <path>.json, read on the web worker
// thread and handled on the main thread. The first "put" brings the whole value, later "put" and
// "patch" events are applied to a local copy, and the listener gets the whole value after every
// change. A dropped connection is reopened after a back-off delay (doubling up to a ceiling);
// "auth_revoked" reopens at once with a fresh ID token; "cancel" or a refused read ends the
// subscription with an error.
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/WebRequest.h"
#include "platform/hosted/Backoff.h"
#include "platform/hosted/DatabasePath.h"
#include "platform/hosted/HostedConfig.h"
#include "platform/hosted/LocalTree.h"
#include "platform/hosted/Task.h"
#include "platform/hosted/ValueChange.h"
#include "protocol/EventStream.h"

namespace starlume::hosted {

class AuthService;

class ValueStream {
public:
    // `auth` may be null (reads as nobody); it must outlive the stream.
    ValueStream(HostedConfig config, AuthService* auth, DatabaseKeys keys, ValueChangedHandler handler);

    // The subscription cannot start (its path was refused): the listener gets `error` at the
    // next frame.
    void Refuse(TaskError error) { refusal_ = std::move(error); }
    // Once per frame on the main thread.
    void Poll();
    // No more deliveries; the connection is closed.
    void Stop();
    bool ended() const { return phase_ == Phase::Ended; }
    const DatabaseKeys& keys() const { return keys_; }

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Waiting, GettingToken, Streaming, Ended };

    void Connect();
    void Open(std::string idToken);
    void ReadLines();
    void Handle(const protocol::StreamEvent& event);
    void Closed();
    void RetryAfter(std::chrono::milliseconds delay);
    void RetryLater() { RetryAfter(backoff_.Next()); }
    void End(TaskError error);
    void Deliver();

    HostedConfig config_;
    AuthService* auth_;
    DatabaseKeys keys_;
    ValueChangedHandler handler_;

    Phase phase_ = Phase::Waiting;
    Backoff backoff_;
    Clock::time_point retryAt_;
    Clock::time_point lastActivity_;
    TaskPtr<std::string> tokenTask_;
    bool forceRefresh_ = false;
    bool usedToken_ = false;
    std::optional<sl::WebRequest> request_;
    protocol::EventStreamParser parser_;
    std::string errorBody_; // the body of an answer that is not a stream
    LocalTree tree_;
    std::optional<nlohmann::json> delivered_;
    std::optional<TaskError> refusal_;
};

} // namespace starlume::hosted
