#include "server/Subscriptions.h"

#include <algorithm>

namespace starlume::server {

SharedText BacklogMeter::Make(std::string text) const {
    const std::size_t size = text.size();
    *bytes_ += size;
    return SharedText(new std::string(std::move(text)), [bytes = bytes_, size](const std::string* released) {
        *bytes -= size;
        delete released;
    });
}

std::function<void()> Subscription::WakeToCall() {
    if (!first_ || wakePending_ || !readerWake_) return {};
    wakePending_ = true;
    return readerWake_;
}

void Subscription::Deliver(SharedText event) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        if (closed_ || overflowed_) return;
        if (!queue_.empty() && queuedBytes_ + event->size() > backlogLimit_) {
            overflowed_ = true;
            queue_.clear();
            queuedBytes_ = 0;
        } else {
            queuedBytes_ += event->size();
            queue_.push_back(std::move(event));
        }
        wake = WakeToCall();
    }
    if (wake) wake();
}

void Subscription::DeliverFirst(SharedText value) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        if (!closed_ && !overflowed_) {
            queuedBytes_ += value->size();
            queue_.push_front(std::move(value));
        }
        first_ = true;
        wake = WakeToCall();
    }
    if (wake) wake();
}

void Subscription::Wake() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
        wake = WakeToCall();
    }
    if (wake) wake();
}

void Subscription::Close() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        first_ = true; // nothing more comes, first value or not
        wake = WakeToCall();
    }
    if (wake) wake();
}

void Subscription::Overflow() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        overflowed_ = true;
        queue_.clear();
        queuedBytes_ = 0;
        first_ = true;
        wake = WakeToCall();
    }
    if (wake) wake();
}

std::size_t Subscription::BacklogBytes() {
    std::lock_guard lock(mutex_);
    return queuedBytes_;
}

void Subscription::SetReaderWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    readerWake_ = std::move(wake);
    wakePending_ = false;
}

Subscription::Taken Subscription::Take(std::size_t room) {
    std::lock_guard lock(mutex_);
    Taken taken;
    wakePending_ = false;
    taken.closed = closed_;
    taken.overflowed = overflowed_;
    taken.woken = woken_;
    woken_ = false;
    if (!first_) return taken; // the first value is not there yet: nothing may go before it
    std::size_t bytes = 0;
    while (!queue_.empty() && bytes < room) {
        bytes += queue_.front()->size();
        queuedBytes_ -= queue_.front()->size();
        taken.events.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    return taken;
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

std::vector<std::shared_ptr<Subscription>> SubscriptionHub::Snapshot() {
    std::lock_guard lock(mutex_);
    return subscriptions_;
}

void SubscriptionHub::WakeAll() {
    for (auto& subscription : Snapshot()) subscription->Wake();
}

void SubscriptionHub::CloseAll() {
    std::vector<std::shared_ptr<Subscription>> all;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        all = subscriptions_;
    }
    for (auto& subscription : all) subscription->Close();
}

std::size_t SubscriptionHub::Count() {
    std::lock_guard lock(mutex_);
    return subscriptions_.size();
}

void SubscriptionHub::EnforceTotalLimit() {
    if (meter_.Bytes() <= limits_.totalBytes) return;
    auto all = Snapshot();
    std::vector<std::pair<std::size_t, Subscription*>> behind;
    for (auto& subscription : all)
        if (auto bytes = subscription->BacklogBytes(); bytes > 0) behind.emplace_back(bytes, subscription.get());
    std::sort(behind.begin(), behind.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [bytes, subscription] : behind) {
        if (meter_.Bytes() <= limits_.totalBytes) break;
        subscription->Overflow();
    }
}

} // namespace starlume::server
