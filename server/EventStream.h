#pragma once
// A subscription as a server-sent event stream (protocol/ChangeEvents.h): first "put" of the
// current value at "/", then "put" and "patch" for every change at or below the path,
// "keep-alive" at each interval, "cancel" when the rules stop allowing the read and
// "auth_revoked" when the credential expires or is revoked. The stream ends after "cancel" and
// "auth_revoked".
#include <string>

#include "server/ServerContext.h"

namespace httplib {
struct Response;
}

namespace starlume::server {

void ServeEventStream(ServerContext& context, const TreePath& path, const Caller& caller, const std::string& credential,
                      httplib::Response& response);

} // namespace starlume::server
