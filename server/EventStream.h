#pragma once
// A subscription as a server-sent event stream (protocol/ChangeEvents.h): first "put" of the
// current value at "/", then "put" and "patch" for every change at or below the path,
// "keep-alive" at each interval, "cancel" when the rules stop allowing the read and
// "auth_revoked" when the credential expires or is revoked. The stream ends after "cancel" and
// "auth_revoked". A subscriber that falls too far behind is dropped without a last event, so
// that its client reconnects and reads afresh.
#include <string>

#include "server/ServerContext.h"
#include "server/http/HttpMessages.h"

namespace starlume::server {

// Subscribes to `path` and makes `response` the stream of it.
void ServeEventStream(ServerContext& context, const TreePath& path, const Caller& caller, const std::string& credential,
                      http::HttpResponse& response);

} // namespace starlume::server
