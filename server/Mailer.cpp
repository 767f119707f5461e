#include "server/Mailer.h"

#include <curl/curl.h>

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "server/Secrets.h"

namespace starlume::server {
namespace {

// Header values come from accounts and settings; a line break would let one forge headers.
std::string HeaderSafe(const std::string& value) {
    if (value.find_first_of("\r\n") != std::string::npos) throw std::runtime_error("line break in a mail header");
    return value;
}

// "<address>", as the SMTP envelope wants it.
std::string AngleAddress(const std::string& address) {
    std::string angled(1, '<');
    angled += HeaderSafe(address);
    angled += '>';
    return angled;
}

std::string Rfc5322(const std::string& from, const MailMessage& message) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char date[64];
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    std::string body;
    for (char c : message.body) {
        if (c == '\n') body += "\r\n";
        else body += c;
    }
    return "Date: " + std::string(date) + "\r\nFrom: " + HeaderSafe(from) + "\r\nTo: " + HeaderSafe(message.to) +
           "\r\nSubject: " + HeaderSafe(message.subject) +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + body;
}

class OutboxMailer : public Mailer {
public:
    OutboxMailer(std::filesystem::path outbox, std::string from) : outbox_(std::move(outbox)), from_(std::move(from)) {}

    void Send(const MailMessage& message) override {
        std::filesystem::create_directories(outbox_);
        auto now = std::chrono::system_clock::now().time_since_epoch();
        auto name = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "-" +
                    RandomToken(6) + ".eml";
        // Messages carry reset codes: only the owner may read them.
        WriteFileAtomically(outbox_ / name, Rfc5322(from_, message),
                            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

private:
    std::filesystem::path outbox_;
    std::string from_;
};

class SmtpMailer : public Mailer {
public:
    explicit SmtpMailer(SmtpSettings settings) : settings_(std::move(settings)) {}

    void Send(const MailMessage& message) override {
        std::string payload = Rfc5322(settings_.from, message);
        std::size_t offset = 0;
        struct Reader {
            static std::size_t Read(char* buffer, std::size_t size, std::size_t count, void* user) {
                auto* state = static_cast<std::pair<const std::string*, std::size_t*>*>(user);
                std::size_t left = state->first->size() - *state->second;
                std::size_t chunk = std::min(left, size * count);
                state->first->copy(buffer, chunk, *state->second);
                *state->second += chunk;
                return chunk;
            }
        };
        std::pair<const std::string*, std::size_t*> state{&payload, &offset};
        CURL* curl = curl_easy_init();
        if (!curl) throw std::runtime_error("mail: cannot start libcurl");
        std::string recipient = AngleAddress(message.to);
        std::string sender = AngleAddress(settings_.from);
        curl_slist* recipients = curl_slist_append(nullptr, recipient.c_str());
        curl_easy_setopt(curl, CURLOPT_URL, settings_.url.c_str());
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.c_str());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Reader::Read);
        curl_easy_setopt(curl, CURLOPT_READDATA, &state);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        if (!settings_.user.empty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, settings_.user.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, settings_.password.c_str());
        }
        CURLcode result = curl_easy_perform(curl);
        curl_slist_free_all(recipients);
        curl_easy_cleanup(curl);
        if (result != CURLE_OK) throw std::runtime_error(std::string("mail: ") + curl_easy_strerror(result));
    }

private:
    SmtpSettings settings_;
};

} // namespace

std::unique_ptr<Mailer> MakeOutboxMailer(std::filesystem::path outbox, std::string from) {
    return std::make_unique<OutboxMailer>(std::move(outbox), std::move(from));
}

std::unique_ptr<Mailer> MakeSmtpMailer(SmtpSettings settings) {
    return std::make_unique<SmtpMailer>(std::move(settings));
}

} // namespace starlume::server
