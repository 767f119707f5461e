#pragma once
// The events of a value subscription. The stream opens with a "put" of the whole value at "/",
// then brings a "put" (a value replaced at a path) or a "patch" (children set by relative path,
// null removing) for every change at, above or below the subscribed location; both carry
// {"path": "/relative/path", "data": VALUE}. "keep-alive" shows an idle stream is alive; the
// stream ends after "cancel" (the read is no longer allowed) or "auth_revoked" (the credential
// expired or was revoked).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "protocol/EventStream.h"

namespace starlume::protocol::events {

inline constexpr char kPut[] = "put";
inline constexpr char kPatch[] = "patch";
inline constexpr char kKeepAlive[] = "keep-alive";
inline constexpr char kCancel[] = "cancel";
inline constexpr char kAuthRevoked[] = "auth_revoked";

struct Change {
    std::string path; // relative to the subscribed location: "/" for itself
    nlohmann::json data;
};

// A "put" or "patch" event (`name`) of `data` at `path`.
StreamEvent ChangeEvent(std::string name, std::string_view path, const nlohmann::json& data);

// The change a "put" or "patch" event carries; nothing when its data is not of that shape.
std::optional<Change> ParseChange(const StreamEvent& event);

} // namespace starlume::protocol::events
