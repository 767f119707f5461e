#include "server/EventStream.h"

#include <httplib.h>

#include "protocol/ChangeEvents.h"

namespace starlume::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
using protocol::FormatStreamEvent;
namespace events = protocol::events;

struct StreamState {
    std::shared_ptr<Subscription> subscription;
    TreePath path;
    Caller caller;
    std::string credential; // a user's ID token, re-checked while the stream lasts
    SteadyClock::time_point nextKeepAlive;
    SteadyClock::time_point credentialExpiry = SteadyClock::time_point::max();
};

// Why the stream must end now, as its final event, if it must.
std::optional<StreamEvent> Ending(ServerContext& context, const StreamState& state) {
    if (state.caller.uid && !context.auth.VerifyIdToken(state.credential))
        return StreamEvent{events::kAuthRevoked, "\"credential is no longer valid\""};
    if (!context.rules.Current()->CanRead(state.caller, state.path)) return StreamEvent{events::kCancel, "null"};
    return std::nullopt;
}

} // namespace

void ServeEventStream(ServerContext& context, const TreePath& path, const Caller& caller, const std::string& credential,
                      httplib::Response& response) {
    auto state = std::make_shared<StreamState>();
    state->path = path;
    state->caller = caller;
    state->credential = credential;
    state->nextKeepAlive = SteadyClock::now() + context.keepAliveInterval;
    if (caller.uid) {
        if (auto claims = context.auth.VerifyIdToken(credential)) {
            auto left = std::chrono::seconds(claims->expiresAt - AuthService::Now());
            state->credentialExpiry = SteadyClock::now() + left;
        }
    }
    state->subscription = context.database.Subscribe(path);

    response.set_header("Cache-Control", "no-cache");
    response.set_chunked_content_provider(
        protocol::kEventStreamMediaType,
        [&context, state](std::size_t, httplib::DataSink& sink) {
            auto batch = state->subscription->WaitUntil(std::min(state->nextKeepAlive, state->credentialExpiry));
            if (batch.closed) return false;
            std::string out;
            for (const auto& event : batch.events) out += FormatStreamEvent(event);
            auto now = SteadyClock::now();
            bool keepAliveDue = now >= state->nextKeepAlive;
            // Access and credential are re-checked when something may have changed them: a wake-up
            // (rules reloaded, password changed), the credential's expiry, and each keep-alive.
            if (batch.woken || keepAliveDue || now >= state->credentialExpiry) {
                if (auto ending = Ending(context, *state)) {
                    out += FormatStreamEvent(*ending);
                    if (!sink.write(out.data(), out.size())) return false;
                    sink.done();
                    return true;
                }
                // Expiry is counted in whole seconds; look again shortly rather than spin.
                if (now >= state->credentialExpiry) state->credentialExpiry = now + std::chrono::milliseconds(250);
            }
            if (keepAliveDue) {
                out += FormatStreamEvent({events::kKeepAlive, "null"});
                state->nextKeepAlive = now + context.keepAliveInterval;
            }
            return out.empty() || sink.write(out.data(), out.size());
        },
        [&context, state](bool) { context.database.Unsubscribe(state->subscription.get()); });
}

} // namespace starlume::server
