#pragma once
// The error texts web requests report, in the wording the application shows and checks.
#include <string>
#include <string_view>

#include <curl/curl.h>

namespace sl::web {

std::string TransferErrorText(CURLcode code);

// "HTTP/1.1 404 Not Found": the server's own status line when it has a reason phrase, otherwise
// one built from the code (HTTP/2 sends none).
std::string HttpErrorText(long code, std::string_view statusLine);

} // namespace sl::web
