// starlume-server: serves one data folder, or administers it ("admin ...").
#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "server/AdminCommands.h"
#include "server/Server.h"

namespace {

using namespace starlume::server;

// Each connection takes a descriptor: the soft limit goes as high as the hard one allows.
void RaiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) spdlog::warn("cannot raise the open-file limit");
}

int Serve(ServerOptions options) {
    RaiseOpenFileLimit();
    // Block the stop signals before any thread starts so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    Server server;
    try {
        server.Start(options);
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
        return 1;
    }
    std::cout << "listening on " << server.Url() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    spdlog::info("stopping");
    server.Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The log goes to standard error; standard output carries only the "listening on" line.
    spdlog::set_default_logger(spdlog::stderr_color_mt("starlume-server"));
    CLI::App app{"Starlume's hosted services: accounts, the realtime JSON database, the e-mail lookup and "
                 "content files, served over HTTP from one data folder."};
    app.require_subcommand(0, 1);

    std::string dataFolder;
    ServerOptions options;
    SmtpSettings smtp;
    app.add_option("--data", dataFolder, "Data folder (created when missing)")->required();
    std::string sharedStore;
    app.add_option("--store", sharedStore,
                   "Keep the tree and accounts in this PostgreSQL database, shared with the deployment's other "
                   "servers (postgresql://USER@HOST:PORT/DB or a libpq connection string), instead of DATA's own "
                   "store. The password, if any, is read from the STARLUME_STORE_PASSWORD environment variable.")
        ->envname("STARLUME_STORE");
    app.add_option("--port", options.port, "Port to listen on; 0 picks a free one")->capture_default_str();
    app.add_option("--host", options.host, "Address to listen on")->capture_default_str();
    app.add_option("--smtp-url", smtp.url,
                   "Send mail through this SMTP server (smtp://host:port); without it "
                   "mail goes into DATA/outbox/. The password, if any, is read from "
                   "the STARLUME_SMTP_PASSWORD environment variable.");
    app.add_option("--smtp-from", smtp.from, "Sender address of outgoing mail");
    app.add_option("--smtp-user", smtp.user, "SMTP login name");
    app.add_option("--mail-from", options.mailFrom, "Sender written into outbox messages")->capture_default_str();
    std::uint64_t maxStoreMb = 0;
    app.add_option("--max-store-mb", maxStoreMb,
                   "Refuse writes (507) once the store would grow past this many MB; 0: only the disk limits it")
        ->capture_default_str();

    auto* admin = app.add_subcommand("admin", "Administer the data folder");
    admin->fallthrough();
    admin->require_subcommand(1);

    NotifyCommand notify;
    auto* notifyCommand = admin->add_subcommand("notify", "Add a notification to a user's inbox");
    notifyCommand->fallthrough();
    notifyCommand->add_option("--user", notify.user, "User id or e-mail address")->required();
    notifyCommand->add_option("--title", notify.title, "Title")->required();
    notifyCommand->add_option("--message", notify.message, "Message")->required();
    notifyCommand->add_option("--date", notify.date, "Date as shown (default: now, YYYY-MM-DD HH:MM)");

    PublishCommand publish;
    auto* publishCommand = admin->add_subcommand("publish", "Publish a content archive under a category");
    publishCommand->fallthrough();
    publishCommand->add_option("--category", publish.category, "Category key")->required();
    publishCommand->add_option("--file", publish.archive, "Archive to publish")->required()->check(CLI::ExistingFile);
    publishCommand->add_option("--version", publish.version, "Archive version")->required();
    publishCommand->add_option("--base-url", publish.baseUrl,
                               "Address clients download from (default: the running server's address)");

    auto* usersCommand = admin->add_subcommand("users", "List the accounts");
    usersCommand->fallthrough();

    CLI11_PARSE(app, argc, argv);

    StoreOptions store;
    if (!sharedStore.empty()) {
        if (ConnectionStringHasPassword(sharedStore))
            spdlog::warn("the --store connection string carries a password, which other users can read in the "
                         "process list; pass it in STARLUME_STORE_PASSWORD instead");
        store.shared = PgSettings{sharedStore, ""};
        if (const char* password = std::getenv("STARLUME_STORE_PASSWORD")) store.shared->password = password;
    }
    if (notifyCommand->parsed()) return RunNotify(dataFolder, notify, std::cout, std::cerr, store);
    if (publishCommand->parsed()) return RunPublish(dataFolder, publish, std::cout, std::cerr, store);
    if (usersCommand->parsed()) return RunListUsers(dataFolder, std::cout, std::cerr, store);

    options.dataFolder = dataFolder;
    options.maxStoreBytes = maxStoreMb * 1024 * 1024;
    options.sharedStore = store.shared;
    if (store.shared && maxStoreMb > 0) spdlog::warn("--max-store-mb applies to DATA's own store only; ignored");
    if (!smtp.url.empty()) {
        if (smtp.from.empty()) {
            std::cerr << "error: --smtp-url needs --smtp-from\n";
            return 1;
        }
        if (const char* password = std::getenv("STARLUME_SMTP_PASSWORD")) smtp.password = password;
        options.smtp = smtp;
    }
    return Serve(options);
}
