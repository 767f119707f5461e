#pragma once
// The hosted authentication service, e-mail and password accounts: create a user, sign in, send
// a password-reset mail, set a new password with the mailed code, sign out. While a user is
// signed in the ID token is refreshed before it expires, and the account is kept in the data
// folder so that it is still signed in after a restart. Every outcome and every state change is
// delivered on the main thread.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "platform/hosted/AuthUser.h"
#include "platform/hosted/Backoff.h"
#include "platform/hosted/HttpClient.h"
#include "platform/hosted/SavedAccount.h"
#include "platform/hosted/Task.h"
#include "platform/hosted/TaskTracker.h"

namespace starlume::hosted {

class AuthService {
public:
    AuthService(HostedConfig config, std::filesystem::path accountFile);
    ~AuthService();
    AuthService(const AuthService&) = delete;
    AuthService& operator=(const AuthService&) = delete;

    // Raised when the signed-in user changes: signed in, signed out, another user, or the saved
    // credential refused by the server.
    sl::Event<> stateChanged;
    // Adds a handler to stateChanged and, as the hosted SDK does, reports the current state to
    // it once at the next frame. The handler stays while the connection is kept.
    [[nodiscard]] sl::Connection SubscribeStateChanged(std::function<void()> handler);

    std::optional<AuthUser> currentUser() const;
    bool isSignedIn() const { return session_.has_value(); }

    // Both sign the new or existing user in when they succeed.
    TaskPtr<AuthUser> CreateUserWithEmailAndPassword(const std::string& email, const std::string& password);
    TaskPtr<AuthUser> SignInWithEmailAndPassword(const std::string& email, const std::string& password);
    TaskPtr<NoResult> SendPasswordResetEmail(const std::string& email);
    TaskPtr<NoResult> ConfirmPasswordReset(const std::string& code, const std::string& newPassword);
    void SignOut();

    // A valid ID token of the signed-in user: at once when the one held is fresh, otherwise after
    // a refresh. Fails with NO_SIGNED_IN_USER when nobody is signed in.
    TaskPtr<std::string> GetIdToken(bool forceRefresh = false);
    // The server refused the held ID token (its password changed, say): fetch a new one.
    void TokenRejected();

    const HostedConfig& config() const { return http_.config(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Session {
        AuthUser user;
        std::string refreshToken;
        Clock::time_point refreshAt;
    };

    TaskPtr<AuthUser> OpenSession(const std::string& endpoint, const std::string& email, const std::string& password);
    TaskPtr<NoResult> PostForNothing(const std::string& endpoint, const nlohmann::json& body);
    void BeginSession(AuthUser user, std::string refreshToken, const std::string& expiresIn);
    void EndSession();
    void Poll();
    void StartRefresh();
    void OnRefreshed(std::uint64_t serial, const HttpResult& result);
    void CompleteTokenWaiters(std::string token);
    void FailTokenWaiters(const TaskError& error);
    void Save() const;
    Clock::time_point RefreshTime(const std::string& expiresIn) const;

    HttpClient http_;
    SavedAccountFile savedAccount_;
    std::optional<Session> session_;
    std::uint64_t sessionSerial_ = 0; // changes whenever the session is replaced or ended
    bool refreshing_ = false;
    Backoff refreshBackoff_;
    std::vector<TaskPtr<std::string>> tokenWaiters_;
    std::vector<std::pair<int, std::function<void()>>> initialReports_;
    TaskTracker tasks_;
    sl::Connection poller_;
};

} // namespace starlume::hosted
