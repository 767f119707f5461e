#pragma once
// A starlume-server executable run as a child process on a scratch data folder, so that this
// build's server and an earlier build's (for before/after figures) are measured the same way.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace starlume::bench {

class ServerProcess {
public:
    // Nothing when the executable does not start or does not say where it listens.
    static std::unique_ptr<ServerProcess> Start(const std::string& executable,
                                                const std::vector<std::string>& extraArguments = {});
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    const std::string& AdminToken() const { return adminToken_; }

    // Resident memory and open descriptors of the process now.
    std::size_t ResidentBytes() const;
    std::size_t OpenDescriptors() const;

private:
    ServerProcess() = default;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string adminToken_;
    std::filesystem::path folder_;
};

} // namespace starlume::bench
