#pragma once
// Writers that add entries under /busy/w<N> of a server as fast as it answers, until it stops
// answering (as when it is killed), keeping the key of every write they saw acknowledged; and
// the check that a value of /busy holds every one of them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace starlume::server::testing {

class BusyWriters {
public:
    BusyWriters(int port, const std::string& auth, int writers) : acknowledged_(static_cast<std::size_t>(writers)) {
        for (int w = 0; w < writers; ++w) {
            threads_.emplace_back([this, port, auth, w] {
                httplib::Client writer("127.0.0.1", port);
                writer.set_read_timeout(5);
                const std::string target = "/busy/w" + std::to_string(w) + ".json" + auth;
                for (int i = 0;; ++i) {
                    auto result = writer.Post(target, nlohmann::json{{"i", i}}.dump(), "application/json");
                    if (!result || result->status != 200) return; // the server is gone
                    acknowledged_[static_cast<std::size_t>(w)].push_back(nlohmann::json::parse(result->body)["name"]);
                    ++total_;
                }
            });
        }
    }
    ~BusyWriters() { Join(); }

    // Returns once `count` writes are acknowledged, or 20 s have passed.
    void AwaitAcknowledged(int count) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (total_ < count && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }
    // Waits for the writers, which end when the server stops answering.
    void Join() {
        for (auto& thread : threads_)
            if (thread.joinable()) thread.join();
    }
    int Total() const { return total_; }
    // The keys each writer saw acknowledged, in order; read after Join().
    const std::vector<std::vector<std::string>>& Acknowledged() const { return acknowledged_; }

    // Whether `busy` (the value of /busy) holds every acknowledged write.
    ::testing::AssertionResult HeldBy(const nlohmann::json& busy) const {
        for (std::size_t w = 0; w < acknowledged_.size(); ++w) {
            const auto& written = busy.value("w" + std::to_string(w), nlohmann::json::object());
            for (std::size_t i = 0; i < acknowledged_[w].size(); ++i)
                if (written.value(acknowledged_[w][i], nlohmann::json())["i"] != i)
                    return ::testing::AssertionFailure() << "writer " << w << ", write " << i << " is missing";
        }
        return ::testing::AssertionSuccess();
    }

private:
    std::vector<std::vector<std::string>> acknowledged_;
    std::atomic<int> total_{0};
    std::vector<std::thread> threads_;
};

inline std::string ReadAdminToken(const std::filesystem::path& folder) {
    std::ifstream in(folder / "admin.token");
    std::string token;
    std::getline(in, token);
    return token;
}

} // namespace starlume::server::testing
