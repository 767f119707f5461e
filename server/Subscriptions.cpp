#include "server/Subscriptions.h"

#include <algorithm>

namespace starlume::server {

void Subscription::Deliver(StreamEvent event) {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    if (queue_.size() >= kMaxBacklog) {
        closed_ = true;
        queue_.clear();
    } else {
        queue_.push_back(std::move(event));
    }
    ready_.notify_one();
}

void Subscription::Wake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    ready_.notify_one();
}

void Subscription::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    ready_.notify_one();
}

Subscription::Batch Subscription::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    ready_.wait_until(lock, deadline, [&] { return closed_ || woken_ || !queue_.empty(); });
    Batch batch;
    batch.closed = closed_;
    batch.woken = woken_;
    woken_ = false;
    batch.events.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
    return batch;
}

void SubscriptionHub::Add(std::shared_ptr<Subscription> subscription) {
    std::lock_guard lock(mutex_);
    if (closed_) subscription->Close();
    subscriptions_.push_back(std::move(subscription));
}

void SubscriptionHub::Remove(const Subscription* subscription) {
    std::lock_guard lock(mutex_);
    std::erase_if(subscriptions_, [&](const auto& s) { return s.get() == subscription; });
}

void SubscriptionHub::ForEach(const std::function<void(Subscription&)>& visit) {
    std::lock_guard lock(mutex_);
    for (auto& subscription : subscriptions_) visit(*subscription);
}

void SubscriptionHub::WakeAll() {
    ForEach([](Subscription& s) { s.Wake(); });
}

void SubscriptionHub::CloseAll() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (auto& subscription : subscriptions_) subscription->Close();
}

std::size_t SubscriptionHub::Count() {
    std::lock_guard lock(mutex_);
    return subscriptions_.size();
}

} // namespace starlume::server
