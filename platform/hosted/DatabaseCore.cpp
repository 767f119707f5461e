#include "platform/hosted/DatabaseCore.h"

#include "platform/hosted/AuthService.h"
#include "platform/hosted/DatabaseErrors.h"
#include "platform/hosted/ErrorCodes.h"
#include "platform/hosted/FramePump.h"
#include "protocol/UrlCodec.h"

namespace starlume::hosted {

DatabaseCore::DatabaseCore(HostedConfig config, AuthService* auth) : http_(std::move(config)), auth_(auth) {
    poller_ = FramePump::Shared().Add([this] { Poll(); });
}

DatabaseCore::~DatabaseCore() { tasks_.CancelAll(); }

TaskPtr<NoResult> DatabaseCore::Write(sl::HttpMethod method, const DatabaseKeys& keys,
                                      std::optional<std::string> body) {
    auto task = MakeTask<NoResult>();
    tasks_.Track(task);
    // The server answers a silent write with 204 and no body.
    Send(method, keys, "print=silent", std::move(body), [this, task](const HttpResult& result) {
        if (auto error = DatabaseFailure(result)) {
            if (error->code == errors::kInvalidToken && auth_ != nullptr) auth_->TokenRejected();
            return task->Fail(std::move(*error));
        }
        task->Complete({});
    });
    return task;
}

TaskPtr<DataSnapshot> DatabaseCore::Read(const DatabaseKeys& keys) {
    auto task = MakeTask<DataSnapshot>();
    tasks_.Track(task);
    std::string key = keys.empty() ? std::string() : keys.back();
    Send(sl::HttpMethod::Get, keys, "", std::nullopt, [this, task, key](const HttpResult& result) {
        if (auto error = DatabaseFailure(result)) {
            if (error->code == errors::kInvalidToken && auth_ != nullptr) auth_->TokenRejected();
            return task->Fail(std::move(*error));
        }
        auto value = nlohmann::json::parse(result.body, nullptr, false);
        if (value.is_discarded()) return task->Fail({errors::kUnexpectedResponse, "The server's answer is not JSON"});
        task->Complete(DataSnapshot(key, std::move(value)));
    });
    return task;
}

int DatabaseCore::Listen(const DatabaseKeys& keys, ValueChangedHandler handler, std::optional<TaskError> refusal) {
    auto stream = std::make_unique<ValueStream>(http_.config(), auth_, keys, std::move(handler));
    if (refusal) stream->Refuse(std::move(*refusal));
    const int id = ++lastListener_;
    streams_.emplace(id, std::move(stream));
    return id;
}

// Streams are only stopped here; they are dropped after the next poll, since a listener may
// stop its own subscription while it is being called.
void DatabaseCore::StopListening(int id) {
    if (auto found = streams_.find(id); found != streams_.end()) found->second->Stop();
}

void DatabaseCore::StopListeningAt(const DatabaseKeys& keys) {
    for (auto& [id, stream] : streams_)
        if (stream->keys() == keys) stream->Stop();
}

void DatabaseCore::Send(sl::HttpMethod method, const DatabaseKeys& keys, std::string query,
                        std::optional<std::string> body, HttpClient::Callback done) {
    auto send = [this, method, keys, query, body, done](const std::string& idToken) {
        std::string target = protocol::JsonUrlPath(keys);
        std::string fullQuery = query;
        if (!idToken.empty()) fullQuery += (fullQuery.empty() ? "auth=" : "&auth=") + protocol::PercentEncode(idToken);
        if (!fullQuery.empty()) target += "?" + fullQuery;
        http_.Send(method, target, body, done);
    };
    // Offline or unconfigured requests fail without waiting for a token.
    if (auth_ == nullptr || !auth_->isSignedIn() || CannotSend(http_.config())) return send("");
    auto token = auth_->GetIdToken();
    if (token->isCompleted()) return send(token->result());
    awaitingToken_.push_back({std::move(token), std::move(send), std::move(done)});
}

void DatabaseCore::Poll() {
    std::vector<AwaitingToken> ready;
    for (auto it = awaitingToken_.begin(); it != awaitingToken_.end();) {
        if (it->token->isDone()) {
            ready.push_back(std::move(*it));
            it = awaitingToken_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& request : ready) {
        if (request.token->isCompleted()) request.send(request.token->result());
        else if (request.token->error().code == errors::kNoSignedInUser) request.send("");
        else request.fail({request.token->error(), 0, ""});
    }

    std::vector<int> ids;
    for (const auto& entry : streams_) ids.push_back(entry.first);
    for (int id : ids)
        if (auto found = streams_.find(id); found != streams_.end()) found->second->Poll();
    std::erase_if(streams_, [](const auto& entry) { return entry.second->ended(); });
}

} // namespace starlume::hosted
