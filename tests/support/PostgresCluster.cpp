#include "tests/support/PostgresCluster.h"

#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace starlume::testing {
namespace {

constexpr char kUser[] = "starlume";

// The newest of Debian's PostgreSQL versions installed, or nothing.
std::filesystem::path FindBinaries() {
    namespace fs = std::filesystem;
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error))
        if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "pg_ctl"))
            found.push_back(entry.path() / "bin");
    if (found.empty()) return {};
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.back();
}

int FreeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

} // namespace

PostgresCluster::PostgresCluster(bool durable) : durable_(durable) {
    namespace fs = std::filesystem;
    binaries_ = FindBinaries();
    if (binaries_.empty()) {
        problem_ = "PostgreSQL's server binaries (Debian package postgresql) are not installed";
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "starlume_pg_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        problem_ = "cannot make a scratch folder";
        return;
    }
    folder_ = pattern;
    if (geteuid() == 0) {
        passwd* owner = getpwnam("postgres");
        if (!owner) {
            problem_ = "running as root and there is no \"postgres\" user to run the cluster as";
            return;
        }
        if (chown(folder_.c_str(), owner->pw_uid, owner->pw_gid) != 0) {
            problem_ = "cannot hand the scratch folder to the postgres user";
            return;
        }
    }
    password_ =
        "pw-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this) % 100000);
    const fs::path passwordFile = folder_ / "password";
    std::ofstream(passwordFile) << password_ << "\n";
    if (geteuid() == 0) {
        passwd* owner = getpwnam("postgres");
        [[maybe_unused]] int ignored = chown(passwordFile.c_str(), owner->pw_uid, owner->pw_gid);
    }
    if (RunAsOwner("initdb", {"-D", (folder_ / "data").string(), "-U", kUser, "--pwfile=" + passwordFile.string(),
                              "--auth=scram-sha-256", "-E", "UTF8", "--locale=C", "--no-sync"}) != 0) {
        problem_ = "initdb failed (see " + (folder_ / "log").string() + ")";
        return;
    }
    port_ = FreeLoopbackPort();
    Start();
}

PostgresCluster::~PostgresCluster() {
    if (port_ != 0) RunAsOwner("pg_ctl", {"-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"});
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void PostgresCluster::Start() {
    std::string settings = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + folder_.string() +
                           " -c max_connections=400 -c fsync=" + (durable_ ? "on" : "off");
    if (RunAsOwner("pg_ctl", {"-D", (folder_ / "data").string(), "-l", (folder_ / "log").string(), "-o", settings, "-w",
                              "-t", "60", "start"}) != 0)
        problem_ = "pg_ctl could not start the cluster (see " + (folder_ / "log").string() + ")";
}

void PostgresCluster::Stop() {
    RunAsOwner("pg_ctl", {"-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"});
}

std::string PostgresCluster::Connection(const std::string& database) const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " user=" + kUser + " dbname=" + database;
}

server::PgSettings PostgresCluster::NewDatabase() {
    const std::string name = "store" + std::to_string(++databases_);
    server::PgConnection admin({Connection("postgres"), password_});
    // The name is made here, never outside input; CREATE DATABASE takes no parameters.
    admin.ExecScript("CREATE DATABASE " + name);
    return {Connection(name), password_};
}

int PostgresCluster::RunAsOwner(const std::string& program, const std::vector<std::string>& arguments) const {
    // Everything the child needs is made before fork: the tests have threads, and between fork
    // and exec the child may only make system calls (a lock another thread held would never open).
    const std::string path = (binaries_ / program).string();
    const std::string log = (folder_ / "log").string();
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const bool asRoot = geteuid() == 0;
    uid_t uid = 0;
    gid_t gid = 0;
    if (asRoot) {
        passwd* owner = getpwnam("postgres");
        if (!owner) return -1;
        uid = owner->pw_uid;
        gid = owner->pw_gid;
    }
    pid_t child = fork();
    if (child == 0) {
        if (asRoot && (setgroups(1, &gid) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace starlume::testing
