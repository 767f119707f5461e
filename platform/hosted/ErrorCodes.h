#pragma once
// Error codes the client itself reports; the server's own codes ("EMAIL_EXISTS",
// "INVALID_PASSWORD", ...) are passed on as they come.
namespace starlume::hosted::errors {

inline constexpr const char* kNetworkError = "NETWORK_ERROR";
inline constexpr const char* kNoConnectionMessage = "No internet connection detected";
inline constexpr const char* kNotConfigured = "NOT_CONFIGURED";
inline constexpr const char* kNoSignedInUser = "NO_SIGNED_IN_USER";
inline constexpr const char* kInvalidPath = "INVALID_PATH";
inline constexpr const char* kInvalidJson = "INVALID_JSON";
inline constexpr const char* kPermissionDenied = "PERMISSION_DENIED";
inline constexpr const char* kInvalidToken = "INVALID_TOKEN";
inline constexpr const char* kInvalidRequest = "INVALID_REQUEST";
inline constexpr const char* kServerError = "SERVER_ERROR";
inline constexpr const char* kUnexpectedResponse = "UNEXPECTED_RESPONSE";

} // namespace starlume::hosted::errors
