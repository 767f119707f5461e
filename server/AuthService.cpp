#include "server/AuthService.h"

#include <algorithm>
#include <cctype>
#include <thread>

#include "server/Secrets.h"
#include "server/http/ConnectionBudget.h"

namespace starlume::server {
namespace {

constexpr std::size_t kMaxEmailLength = 254;
constexpr std::size_t kMaxPasswordLength = 4096;

std::string StringField(const Json& request, const char* name) {
    auto it = request.find(name);
    if (it == request.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// A plain check that keeps out what would break storage or mail headers; the application
// applies its own, stricter pattern before sending.
bool IsPlausibleEmail(const std::string& email) {
    if (email.size() < 3 || email.size() > kMaxEmailLength) return false;
    auto at = email.find('@');
    if (at == 0 || at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
    auto dot = email.find('.', at);
    if (dot == std::string::npos || dot == at + 1 || email.back() == '.') return false;
    return std::none_of(email.begin(), email.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || std::string_view("<>()[]\\,;:\"").find(c) != std::string_view::npos;
    });
}

std::string RequireEmail(const Json& request) {
    std::string email = StringField(request, "email");
    if (email.empty()) throw AuthFailure("MISSING_EMAIL");
    std::transform(email.begin(), email.end(), email.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (!IsPlausibleEmail(email)) throw AuthFailure("INVALID_EMAIL");
    return email;
}

void RequireObject(const Json& request) {
    if (!request.is_object()) throw AuthFailure("INVALID_JSON");
}

} // namespace

AuthService::AuthService(AccountStorage& accounts, const IdTokenSigner& signer, PasswordHasher& hasher,
                         SignInLimiter& limiter, Mailer& mailer, AuthSettings settings, MailAndLookupLimits rateLimits)
    : accounts_(accounts), signer_(signer), hasher_(hasher), limiter_(limiter), mailer_(mailer), settings_(settings),
      rateLimits_(rateLimits) {}

std::int64_t AuthService::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string AuthService::NewIdToken(const Account& account) {
    std::int64_t now = Now();
    return signer_.Sign({account.uid, account.email, now, now + settings_.idTokenLifetime.count(), account.generation});
}

AuthService::Session AuthService::OpenSession(const Account& account) {
    Session session{NewIdToken(account), RandomToken(32)};
    accounts_.AddRefreshToken(DigestForLookup(session.refreshToken), account.uid, Now());
    return session;
}

Json AuthService::SignUp(const Json& request) {
    RequireObject(request);
    std::string email = RequireEmail(request);
    std::string password = StringField(request, "password");
    if (password.empty()) throw AuthFailure("MISSING_PASSWORD");
    if (password.size() < settings_.minPasswordLength)
        throw AuthFailure("WEAK_PASSWORD : Password should be at least 6 characters");
    if (password.size() > kMaxPasswordLength) throw AuthFailure("INVALID_PASSWORD");
    if (accounts_.FindByEmail(email)) throw AuthFailure("EMAIL_EXISTS");
    Account account{RandomToken(21), email, hasher_.Hash(password), 0};
    if (!accounts_.Create(account, Now())) throw AuthFailure("EMAIL_EXISTS");
    Session session = OpenSession(account);
    return {{"kind", "identitytoolkit#SignupNewUserResponse"},
            {"idToken", session.idToken},
            {"email", account.email},
            {"refreshToken", session.refreshToken},
            {"expiresIn", std::to_string(settings_.idTokenLifetime.count())},
            {"localId", account.uid}};
}

Json AuthService::SignIn(const Json& request, const std::string& client) {
    RequireObject(request);
    std::string email = RequireEmail(request);
    std::string password = StringField(request, "password");
    if (password.empty()) throw AuthFailure("MISSING_PASSWORD");
    const std::string clientKey = http::ClientKey(client);
    auto decision = limiter_.Begin(email, clientKey);
    if (decision.refused) throw AuthFailure("TOO_MANY_ATTEMPTS_TRY_LATER");
    if (decision.wait > SignInLimiter::Clock::duration::zero()) std::this_thread::sleep_for(decision.wait);
    auto account = accounts_.FindByEmail(email);
    const bool tooLong = password.size() > kMaxPasswordLength;
    // An unknown address costs the same hashing time as a known one: its password is hashed at
    // the same cost as checking a stored hash takes.
    bool matches = false;
    if (!tooLong) {
        if (account) matches = hasher_.Verify(account->passwordHash, password);
        else hasher_.Hash(password);
    }
    if (!account || !matches) {
        limiter_.Failed(email, clientKey);
        throw AuthFailure(account ? "INVALID_PASSWORD" : "EMAIL_NOT_FOUND");
    }
    limiter_.Succeeded(email, clientKey);
    Session session = OpenSession(*account);
    return {{"kind", "identitytoolkit#VerifyPasswordResponse"},
            {"localId", account->uid},
            {"email", account->email},
            {"displayName", ""},
            {"idToken", session.idToken},
            {"registered", true},
            {"refreshToken", session.refreshToken},
            {"expiresIn", std::to_string(settings_.idTokenLifetime.count())}};
}

Json AuthService::SendOobCode(const Json& request, const std::string& client) {
    RequireObject(request);
    if (StringField(request, "requestType") != "PASSWORD_RESET") throw AuthFailure("INVALID_REQUEST_TYPE");
    std::string email = RequireEmail(request);
    if (!rates_.Take({{"mail-to:" + email, rateLimits_.mailPerAddress},
                      {"mail-from:" + http::ClientKey(client), rateLimits_.mailPerClient}}))
        throw AuthFailure("TOO_MANY_ATTEMPTS_TRY_LATER");
    auto account = accounts_.FindByEmail(email);
    if (!account) throw AuthFailure("EMAIL_NOT_FOUND");
    std::string code = RandomToken(24);
    accounts_.AddResetCode(DigestForLookup(code), account->uid, Now() + settings_.resetCodeLifetime.count());
    MailMessage message{
        account->email, "Reset your Starlume password",
        "Hello,\n\nSomeone asked to reset the password of the Starlume account " + account->email +
            ".\nIf it was you, open Account in Starlume, choose \"Forgot your password?\" and enter this\n"
            "code with your new password:\n\nReset code: " +
            code +
            "\n\nThe code works once and expires in one hour. If you did not ask, ignore this "
            "message.\n"};
    try {
        mailer_.Send(message);
    } catch (const std::exception&) {
        throw AuthFailure("EMAIL_NOT_SENT", 503);
    }
    return {{"kind", "identitytoolkit#GetOobConfirmationCodeResponse"}, {"email", account->email}};
}

Json AuthService::ResetPassword(const Json& request) {
    RequireObject(request);
    std::string code = StringField(request, "oobCode");
    std::string password = StringField(request, "newPassword");
    if (code.empty()) throw AuthFailure("MISSING_OOB_CODE");
    if (password.size() < settings_.minPasswordLength)
        throw AuthFailure("WEAK_PASSWORD : Password should be at least 6 characters");
    if (password.size() > kMaxPasswordLength) throw AuthFailure("INVALID_PASSWORD");
    auto uid = accounts_.TakeResetCode(DigestForLookup(code), Now());
    auto account = uid ? accounts_.FindByUid(*uid) : std::nullopt;
    if (!account) throw AuthFailure("INVALID_OOB_CODE");
    accounts_.ChangePassword(account->uid, hasher_.Hash(password));
    limiter_.Forget(account->email);
    return {{"kind", "identitytoolkit#ResetPasswordResponse"},
            {"email", account->email},
            {"requestType", "PASSWORD_RESET"}};
}

Json AuthService::Refresh(const std::string& grantType, const std::string& refreshToken) {
    if (grantType != "refresh_token") throw AuthFailure("INVALID_GRANT_TYPE");
    if (refreshToken.empty()) throw AuthFailure("MISSING_REFRESH_TOKEN");
    auto uid = accounts_.RefreshTokenOwner(DigestForLookup(refreshToken));
    auto account = uid ? accounts_.FindByUid(*uid) : std::nullopt;
    if (!account) throw AuthFailure("INVALID_REFRESH_TOKEN");
    return {{"expires_in", std::to_string(settings_.idTokenLifetime.count())},
            {"token_type", "Bearer"},
            {"refresh_token", refreshToken},
            {"id_token", NewIdToken(*account)},
            {"user_id", account->uid}};
}

Json AuthService::Lookup(const Json& request) {
    RequireObject(request);
    auto claims = VerifyIdToken(StringField(request, "idToken"));
    if (!claims) throw AuthFailure("INVALID_ID_TOKEN");
    return {{"kind", "identitytoolkit#GetAccountInfoResponse"},
            {"users", Json::array({{{"localId", claims->uid}, {"email", claims->email}, {"emailVerified", false}}})}};
}

bool AuthService::TakeLookup(const std::string& client) {
    return rates_.Take({{"lookup:" + http::ClientKey(client), rateLimits_.lookupsPerClient}});
}

std::optional<IdTokenClaims> AuthService::VerifyIdToken(std::string_view token) {
    auto claims = signer_.Verify(token, Now());
    if (!claims) return std::nullopt;
    auto account = accounts_.FindByUid(claims->uid);
    if (!account || account->generation != claims->generation) return std::nullopt;
    return claims;
}

} // namespace starlume::server
