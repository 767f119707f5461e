#include "platform/hosted/ValueStream.h"

#include "engine/services/Log.h"
#include "platform/hosted/AuthService.h"
#include "platform/hosted/DatabaseErrors.h"
#include "platform/hosted/ErrorCodes.h"
#include "platform/hosted/HttpClient.h"
#include "protocol/ChangeEvents.h"
#include "protocol/UrlCodec.h"

namespace starlume::hosted {

ValueStream::ValueStream(HostedConfig config, AuthService* auth, DatabaseKeys keys, ValueChangedHandler handler)
    : config_(Normalized(std::move(config))), auth_(auth), keys_(std::move(keys)), handler_(std::move(handler)),
      backoff_(config_.reconnectInitial, config_.reconnectMax), retryAt_(Clock::now()) {}

void ValueStream::Poll() {
    switch (phase_) {
    case Phase::Ended: return;
    case Phase::Waiting:
        if (Clock::now() >= retryAt_) Connect();
        return;
    case Phase::GettingToken:
        if (!tokenTask_->isDone()) return;
        if (tokenTask_->isCompleted()) return Open(std::string(tokenTask_->result()));
        if (tokenTask_->error().code == errors::kNoSignedInUser) return Open("");
        return RetryLater();
    case Phase::Streaming:
        ReadLines();
        if (phase_ != Phase::Streaming) return;
        if (request_->isDone()) {
            ReadLines(); // what arrived just before the end
            if (phase_ == Phase::Streaming) Closed();
        } else if (Clock::now() - lastActivity_ > config_.streamIdleLimit) {
            sl::log::Info("Subscription to /{} is silent; reconnecting", protocol::JoinPath(keys_));
            RetryLater();
        }
        return;
    }
}

void ValueStream::Stop() {
    phase_ = Phase::Ended;
    request_.reset();
    tokenTask_.reset();
}

void ValueStream::Connect() {
    if (refusal_) return End(*refusal_);
    if (auto failure = CannotSend(config_)) {
        if (failure->code == errors::kNotConfigured) return End(*failure);
        return RetryLater(); // offline: keep trying
    }
    if (auth_ != nullptr && auth_->isSignedIn()) {
        tokenTask_ = auth_->GetIdToken(forceRefresh_);
        forceRefresh_ = false;
        phase_ = Phase::GettingToken;
        return Poll();
    }
    Open("");
}

void ValueStream::Open(std::string idToken) {
    tokenTask_.reset();
    usedToken_ = !idToken.empty();
    std::string target = protocol::JsonUrlPath(keys_);
    if (usedToken_) target += "?auth=" + protocol::PercentEncode(idToken);
    sl::WebRequest request(sl::HttpMethod::Get, config_.Url(target));
    request.SetHeader("Accept", protocol::kEventStreamMediaType);
    request.SetHeader("Connection", "close"); // a stream's connection is never reused
    request.SetLineStream(true);
    request.Send();
    request_.emplace(std::move(request));
    parser_ = {};
    errorBody_.clear();
    lastActivity_ = Clock::now();
    phase_ = Phase::Streaming;
}

void ValueStream::ReadLines() {
    auto lines = request_->TakeLines();
    if (lines.empty()) return;
    lastActivity_ = Clock::now();
    if (request_->responseCode() != 200) {
        for (const auto& line : lines) errorBody_ += line;
        return;
    }
    for (const auto& line : lines) {
        if (auto event = parser_.Feed(line)) Handle(*event);
        if (phase_ != Phase::Streaming) return; // ended, stopped by the listener, or reconnecting
    }
}

void ValueStream::Handle(const protocol::StreamEvent& event) {
    namespace events = protocol::events;
    if (event.name == events::kPut || event.name == events::kPatch) {
        const auto change = events::ParseChange(event);
        if (!change) {
            // The local copy can no longer be trusted: start again from the whole value.
            sl::log::Warn("Subscription to /{} got a malformed {} event; reconnecting", protocol::JoinPath(keys_),
                          event.name);
            return RetryLater();
        }
        backoff_.Reset(); // the connection works
        const auto at = protocol::ParsePath(change->path).keys;
        if (event.name == events::kPut) tree_.Put(at, change->data);
        else tree_.Patch(at, change->data);
        return Deliver();
    }
    if (event.name == events::kCancel) return End({errors::kPermissionDenied, "Permission denied"});
    if (event.name == events::kAuthRevoked) {
        // The ID token expired or its password changed: reconnect at once with a fresh one.
        sl::log::Debug("Subscription to /{}: credential revoked; reconnecting", protocol::JoinPath(keys_));
        forceRefresh_ = true;
        return RetryAfter(std::chrono::milliseconds(0));
    }
    // "keep-alive" and anything unknown only show that the connection lives.
}

void ValueStream::Closed() {
    const long status = request_->responseCode();
    if (status == 401 || status == 400) {
        auto error = DatabaseError(status, errorBody_);
        if (error.code == errors::kInvalidToken && usedToken_) {
            if (auth_ != nullptr) auth_->TokenRejected();
            forceRefresh_ = true;
            return RetryLater();
        }
        return End(std::move(error));
    }
    // The server ended the stream (it stopped, say) or the connection failed: reconnect.
    RetryLater();
}

void ValueStream::RetryAfter(std::chrono::milliseconds delay) {
    request_.reset();
    tokenTask_.reset();
    phase_ = Phase::Waiting;
    retryAt_ = Clock::now() + delay;
}

void ValueStream::End(TaskError error) {
    Stop();
    handler_({DataSnapshot(keys_.empty() ? std::string() : keys_.back(), nullptr), std::move(error)});
}

void ValueStream::Deliver() {
    auto value = tree_.Value();
    if (delivered_ && *delivered_ == value) return; // a reconnect brought what the listener has
    delivered_ = value;
    handler_({DataSnapshot(keys_.empty() ? std::string() : keys_.back(), std::move(value)), std::nullopt});
}

} // namespace starlume::hosted
