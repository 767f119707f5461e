#pragma once
// The hosted e-mail lookup: GET /searchEmails?app=APP&email=ADDRESS answers in plain text,
// "Create new account" when the address is free and "Email already registered" when it is
// taken. The address is sent as the application writes it, every "." as "dot"; the query values
// are then percent-encoded so that no address can add to or change the query.
#include <string>

#include "platform/hosted/HttpClient.h"
#include "platform/hosted/Task.h"
#include "platform/hosted/TaskTracker.h"

namespace starlume::hosted {

class EmailLookup {
public:
    explicit EmailLookup(HostedConfig config) : http_(std::move(config)) {}
    ~EmailLookup() { tasks_.CancelAll(); }
    EmailLookup(const EmailLookup&) = delete;
    EmailLookup& operator=(const EmailLookup&) = delete;

    // The answer's text; a status other than 200 fails the task.
    TaskPtr<std::string> SearchEmails(const std::string& app, const std::string& email);

private:
    HttpClient http_;
    TaskTracker tasks_;
};

} // namespace starlume::hosted
