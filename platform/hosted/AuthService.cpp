#include "platform/hosted/AuthService.h"

#include <algorithm>
#include <charconv>

#include "engine/services/Log.h"
#include "platform/hosted/AuthErrors.h"
#include "platform/hosted/ErrorCodes.h"
#include "platform/hosted/FramePump.h"
#include "protocol/UrlCodec.h"

namespace starlume::hosted {
namespace {

using Json = nlohmann::json;

std::string Text(const Json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The server answers expiresIn as a decimal string (seconds).
std::chrono::seconds Lifetime(const std::string& expiresIn) {
    long long seconds = 0;
    std::from_chars(expiresIn.data(), expiresIn.data() + expiresIn.size(), seconds);
    return std::chrono::seconds(std::max(0LL, seconds));
}

} // namespace

AuthService::AuthService(HostedConfig config, std::filesystem::path accountFile)
    : http_(std::move(config)), savedAccount_(std::move(accountFile)),
      refreshBackoff_(http_.config().reconnectInitial, http_.config().reconnectMax) {
    if (auto saved = savedAccount_.Load(); saved && http_.config().usable() && saved->scope == http_.config().Scope()) {
        // Still signed in from the last run; the ID token comes with the first refresh.
        session_ = Session{{saved->uid, saved->email, ""}, saved->refreshToken, Clock::now()};
    }
    poller_ = FramePump::Shared().Add([this] { Poll(); });
}

AuthService::~AuthService() { tasks_.CancelAll(); }

sl::Connection AuthService::SubscribeStateChanged(std::function<void()> handler) {
    sl::Connection connection = stateChanged.Connect(handler);
    initialReports_.emplace_back(connection.id(), std::move(handler));
    return connection;
}

std::optional<AuthUser> AuthService::currentUser() const {
    if (!session_) return std::nullopt;
    return session_->user;
}

TaskPtr<AuthUser> AuthService::CreateUserWithEmailAndPassword(const std::string& email, const std::string& password) {
    return OpenSession("/v1/accounts:signUp", email, password);
}

TaskPtr<AuthUser> AuthService::SignInWithEmailAndPassword(const std::string& email, const std::string& password) {
    return OpenSession("/v1/accounts:signInWithPassword", email, password);
}

TaskPtr<AuthUser> AuthService::OpenSession(const std::string& endpoint, const std::string& email,
                                           const std::string& password) {
    auto task = MakeTask<AuthUser>();
    tasks_.Track(task);
    const Json body = {{"email", email}, {"password", password}, {"returnSecureToken", true}};
    http_.Send(sl::HttpMethod::Post, endpoint, body.dump(), [this, task](const HttpResult& result) {
        if (auto error = AuthError(result)) return task->Fail(std::move(*error));
        const auto reply = Json::parse(result.body, nullptr, false);
        if (!reply.is_object() || Text(reply, "localId").empty() || Text(reply, "idToken").empty())
            return task->Fail({errors::kUnexpectedResponse, "The server's answer lacks the account"});
        AuthUser user{Text(reply, "localId"), Text(reply, "email"), Text(reply, "idToken")};
        BeginSession(user, Text(reply, "refreshToken"), Text(reply, "expiresIn"));
        task->Complete(std::move(user));
    });
    return task;
}

TaskPtr<NoResult> AuthService::SendPasswordResetEmail(const std::string& email) {
    return PostForNothing("/v1/accounts:sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", email}});
}

TaskPtr<NoResult> AuthService::ConfirmPasswordReset(const std::string& code, const std::string& newPassword) {
    return PostForNothing("/v1/accounts:resetPassword", {{"oobCode", code}, {"newPassword", newPassword}});
}

TaskPtr<NoResult> AuthService::PostForNothing(const std::string& endpoint, const Json& body) {
    auto task = MakeTask<NoResult>();
    tasks_.Track(task);
    http_.Send(sl::HttpMethod::Post, endpoint, body.dump(), [task](const HttpResult& result) {
        if (auto error = AuthError(result)) return task->Fail(std::move(*error));
        task->Complete({});
    });
    return task;
}

void AuthService::SignOut() {
    if (!session_) return;
    EndSession();
    FailTokenWaiters({errors::kNoSignedInUser, "Signed out"});
    stateChanged.Raise();
}

TaskPtr<std::string> AuthService::GetIdToken(bool forceRefresh) {
    if (!session_) return FailedTask<std::string>({errors::kNoSignedInUser, "Nobody is signed in"});
    if (!forceRefresh && !session_->user.idToken.empty() && Clock::now() < session_->refreshAt) {
        auto task = MakeTask<std::string>();
        task->Complete(session_->user.idToken);
        return task;
    }
    auto task = MakeTask<std::string>();
    tasks_.Track(task);
    tokenWaiters_.push_back(task);
    if (!refreshing_) StartRefresh();
    return task;
}

void AuthService::TokenRejected() {
    if (session_) session_->refreshAt = Clock::now();
}

void AuthService::BeginSession(AuthUser user, std::string refreshToken, const std::string& expiresIn) {
    const bool userChanged = !session_ || session_->user.uid != user.uid;
    ++sessionSerial_;
    refreshing_ = false;
    refreshBackoff_.Reset();
    session_ = Session{std::move(user), std::move(refreshToken), RefreshTime(expiresIn)};
    Save();
    sl::log::Info("Signed in as user {}", session_->user.uid);
    // Waiters for a token of the previous session get the new one.
    CompleteTokenWaiters(session_->user.idToken);
    if (userChanged) stateChanged.Raise();
}

void AuthService::EndSession() {
    ++sessionSerial_;
    refreshing_ = false;
    session_.reset();
    savedAccount_.Erase();
}

AuthService::Clock::time_point AuthService::RefreshTime(const std::string& expiresIn) const {
    // Refresh five minutes before expiry, or half-way through a shorter lifetime.
    const auto lifetime = std::chrono::duration_cast<Clock::duration>(Lifetime(expiresIn));
    const auto margin = std::min<Clock::duration>(std::chrono::minutes(5), lifetime / 2);
    return Clock::now() + lifetime - margin;
}

void AuthService::Save() const {
    if (!session_) return;
    savedAccount_.Save({http_.config().Scope(), session_->user.uid, session_->user.email, session_->refreshToken});
}

void AuthService::Poll() {
    if (!initialReports_.empty()) {
        auto reports = std::move(initialReports_);
        initialReports_.clear();
        for (auto& [id, handler] : reports)
            if (stateChanged.Contains(id)) handler();
    }
    if (session_ && !refreshing_ && Clock::now() >= session_->refreshAt) StartRefresh();
}

void AuthService::StartRefresh() {
    if (!session_) return;
    refreshing_ = true;
    const std::uint64_t serial = sessionSerial_;
    const std::string body =
        "grant_type=refresh_token&refresh_token=" + protocol::PercentEncode(session_->refreshToken);
    http_.Send(
        sl::HttpMethod::Post, "/v1/token", body,
        [this, serial](const HttpResult& result) { OnRefreshed(serial, result); }, "application/x-www-form-urlencoded");
}

void AuthService::OnRefreshed(std::uint64_t serial, const HttpResult& result) {
    if (serial != sessionSerial_ || !session_) return; // signed out or in again meanwhile
    refreshing_ = false;
    auto error = AuthError(result);
    const auto reply = error ? Json() : Json::parse(result.body, nullptr, false);
    if (!error && (!reply.is_object() || Text(reply, "id_token").empty()))
        error = TaskError{errors::kUnexpectedResponse, "The server's answer lacks the token"};
    if (error) {
        if (IsCredentialGone(error->code)) {
            sl::log::Warn("The server refused the saved credential ({}); signed out", error->code);
            EndSession();
            FailTokenWaiters(*error);
            stateChanged.Raise();
            return;
        }
        // Offline or the server is down: stay signed in and try again later.
        session_->refreshAt = Clock::now() + refreshBackoff_.Next();
        FailTokenWaiters(*error);
        return;
    }
    refreshBackoff_.Reset();
    session_->user.idToken = Text(reply, "id_token");
    session_->refreshAt = RefreshTime(Text(reply, "expires_in"));
    if (auto next = Text(reply, "refresh_token"); !next.empty() && next != session_->refreshToken) {
        session_->refreshToken = std::move(next);
        Save();
    }
    CompleteTokenWaiters(session_->user.idToken);
}

void AuthService::CompleteTokenWaiters(std::string token) {
    // Copies of the token: a waiter's continuation may sign out, which ends the session.
    auto waiters = std::move(tokenWaiters_);
    tokenWaiters_.clear();
    for (auto& waiter : waiters) waiter->Complete(token);
}

void AuthService::FailTokenWaiters(const TaskError& error) {
    auto waiters = std::move(tokenWaiters_);
    tokenWaiters_.clear();
    for (auto& waiter : waiters) waiter->Fail(error);
}

} // namespace starlume::hosted
