#include "server/AdminCommands.h"

#include <ctime>
#include <ostream>

#include "protocol/Keys.h"
#include "protocol/UrlCodec.h"
#include "server/AdminTreeWriter.h"
#include "server/FileNames.h"
#include "server/Secrets.h"

namespace starlume::server {
namespace {

std::string NowAsDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string Lowered(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Copies `from` into `folder` under `name`, replacing any earlier file of that name atomically.
void CopyInto(const std::filesystem::path& from, const std::filesystem::path& folder, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path temporary = folder / ("." + name + "." + RandomToken(6) + ".tmp");
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing);
    std::error_code error;
    fs::rename(temporary, folder / name, error);
    if (error) {
        fs::remove(temporary);
        throw fs::filesystem_error("publish", folder / name, error);
    }
}

template <typename Body> int Reported(std::ostream& err, Body body) {
    try {
        return body();
    } catch (const std::exception& error) {
        err << "error: " << error.what() << "\n";
        return 1;
    }
}

} // namespace

int RunNotify(const std::filesystem::path& dataFolder, const NotifyCommand& command, std::ostream& out,
              std::ostream& err, const StoreOptions& store) {
    return Reported(err, [&] {
        EnsureSodium();
        DataFolder folder{dataFolder};
        AdminTreeWriter writer(folder, store);
        auto storage = Storage::Open(folder, store, false);
        auto& accounts = storage->Accounts();
        bool byEmail = command.user.find('@') != std::string::npos;
        auto account = byEmail ? accounts.FindByEmail(Lowered(command.user)) : accounts.FindByUid(command.user);
        if (!account) {
            err << "error: no account " << (byEmail ? "with the e-mail address " : "with the id ") << command.user
                << "\n";
            return 1;
        }
        Json notification{{"title", command.title},
                          {"date_time", command.date.empty() ? NowAsDate() : command.date},
                          {"message", command.message},
                          {"is_read", 0}};
        std::string key = writer.Push({"notifications", account->uid}, notification);
        out << "notification " << key << " added for " << account->uid << " (" << account->email << ")"
            << (writer.ServerUrl() ? " through " + *writer.ServerUrl() : std::string()) << "\n";
        return 0;
    });
}

int RunPublish(const std::filesystem::path& dataFolder, const PublishCommand& command, std::ostream& out,
               std::ostream& err, const StoreOptions& store) {
    return Reported(err, [&] {
        namespace fs = std::filesystem;
        EnsureSodium();
        DataFolder folder{dataFolder};
        if (auto problem = protocol::KeyProblem(command.category)) {
            err << "error: category \"" << command.category << "\": " << *problem << "\n";
            return 1;
        }
        if (!fs::is_regular_file(command.archive)) {
            err << "error: " << command.archive.string() << " is not a file\n";
            return 1;
        }
        std::string name = command.archive.filename().string();
        if (!IsPlainFileName(name)) {
            err << "error: the archive's name \"" << name << "\" is not a plain file name (letters, digits, . _ -)\n";
            return 1;
        }
        AdminTreeWriter writer(folder, store);
        std::string base = command.baseUrl;
        if (base.empty()) base = AdminTreeWriter::AdvertisedUrl(folder).value_or("");
        if (base.empty()) {
            err << "error: no server runs on this folder to take its address from; pass --base-url\n";
            return 1;
        }
        while (!base.empty() && base.back() == '/') base.pop_back();
        fs::create_directories(folder.Files());
        CopyInto(command.archive, folder.Files(), name);
        Json entry{{"FileSize", static_cast<long long>(fs::file_size(folder.Files() / name))},
                   {"Url", base + "/files/" + protocol::PercentEncode(name)},
                   {"Version", command.version}};
        writer.Put({"Starlume", "AssetBundles", command.category}, entry);
        out << "published " << command.category << ": " << entry.dump() << "\n";
        return 0;
    });
}

int RunListUsers(const std::filesystem::path& dataFolder, std::ostream& out, std::ostream& err,
                 const StoreOptions& store) {
    return Reported(err, [&] {
        DataFolder folder{dataFolder};
        if (!store.shared && !std::filesystem::exists(folder.Database())) {
            err << "error: " << dataFolder.string() << " holds no accounts\n";
            return 1;
        }
        auto storage = Storage::Open(folder, store, false);
        for (const auto& account : storage->Accounts().All()) out << account.uid << "\t" << account.email << "\n";
        return 0;
    });
}

} // namespace starlume::server
