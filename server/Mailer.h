#pragma once
// Outgoing mail: through an SMTP server when one is configured, otherwise into an outbox folder,
// one file per message.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace starlume::server {

struct MailMessage {
    std::string to;
    std::string subject;
    std::string body;
};

struct SmtpSettings {
    std::string url; // smtp://host:port or smtps://host:port
    std::string from; // sender address
    std::string user; // empty: no login
    std::string password;
};

class Mailer {
public:
    virtual ~Mailer() = default;
    // Throws std::runtime_error when the message could not be handed over.
    virtual void Send(const MailMessage& message) = 0;
};

std::unique_ptr<Mailer> MakeOutboxMailer(std::filesystem::path outbox, std::string from);
std::unique_ptr<Mailer> MakeSmtpMailer(SmtpSettings settings);

} // namespace starlume::server
