#include "server/http/EventLoop.h"

#include <sys/eventfd.h>

#include <stdexcept>
#include <system_error>

namespace starlume::server::http {

EventLoop::EventLoop(std::chrono::milliseconds tick, std::function<void(Clock::time_point, bool)> onTick,
                     std::chrono::microseconds spin)
    : tick_(tick), spin_(spin), onTick_(std::move(onTick)), epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wakeup_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (!epoll_ || !wakeup_) throw std::system_error(errno, std::generic_category(), "event loop");
    epoll_event interest{};
    interest.events = EPOLLIN;
    interest.data.ptr = nullptr; // the wake-up descriptor
    if (::epoll_ctl(epoll_.Get(), EPOLL_CTL_ADD, wakeup_.Get(), &interest) != 0)
        throw std::system_error(errno, std::generic_category(), "event loop");
}

EventLoop::~EventLoop() = default;

void EventLoop::Post(Task task) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        first = posted_.empty();
        posted_.push_back(std::move(task));
    }
    if (first) {
        std::uint64_t one = 1;
        [[maybe_unused]] auto ignored = ::write(wakeup_.Get(), &one, sizeof one);
    }
}

bool EventLoop::Watch(int fd, std::uint32_t events, Watcher* watcher) {
    epoll_event interest{};
    interest.events = events;
    interest.data.ptr = watcher;
    return ::epoll_ctl(epoll_.Get(), EPOLL_CTL_ADD, fd, &interest) == 0;
}

void EventLoop::Modify(int fd, std::uint32_t events, Watcher* watcher) {
    epoll_event interest{};
    interest.events = events;
    interest.data.ptr = watcher;
    ::epoll_ctl(epoll_.Get(), EPOLL_CTL_MOD, fd, &interest);
}

void EventLoop::Unwatch(int fd) { ::epoll_ctl(epoll_.Get(), EPOLL_CTL_DEL, fd, nullptr); }

void EventLoop::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    std::uint64_t one = 1;
    [[maybe_unused]] auto ignored = ::write(wakeup_.Get(), &one, sizeof one);
}

bool EventLoop::RunPosted() {
    std::vector<Task> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(posted_);
    }
    for (auto& task : tasks) task();
    return !tasks.empty();
}

void EventLoop::Run() {
    std::vector<epoll_event> ready(256);
    auto nextTick = Clock::now() + tick_;
    auto pollUntil = Clock::now();
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        // Rounded up: a wait of less than a millisecond must not become a busy loop.
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextTick - Clock::now()).count();
        if (Clock::now() < pollUntil) wait = 0;
        int count = ::epoll_wait(epoll_.Get(), ready.data(), static_cast<int>(ready.size()),
                                 static_cast<int>(std::max<long long>(0, wait)));
        if (count < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "epoll_wait");
        for (int i = 0; i < count; ++i) {
            auto& event = ready[static_cast<std::size_t>(i)];
            if (event.data.ptr == nullptr) {
                std::uint64_t drained = 0;
                [[maybe_unused]] auto ignored = ::read(wakeup_.Get(), &drained, sizeof drained);
                continue;
            }
            static_cast<Watcher*>(event.data.ptr)->OnEvents(event.events);
        }
        bool busy = RunPosted() || count > 0;
        auto now = Clock::now();
        if (busy) pollUntil = now + spin_;
        bool timerDue = now >= nextTick;
        if (timerDue) nextTick = now + tick_;
        onTick_(now, timerDue);
    }
}

} // namespace starlume::server::http
