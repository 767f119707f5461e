#pragma once
// Events are lists of handlers raised synchronously. Adding or removing handlers while the event
// is being raised is safe: a handler added during a raise first runs on the next raise, a handler
// removed during a raise does not run again.
#include <cstddef>
#include <functional>
#include <vector>

namespace sl {

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove. `owner` lets a component remove all of its handlers at once.
    int Add(Handler h, const void* owner = nullptr) {
        int id = ++lastId_;
        handlers_.push_back({id, owner, std::move(h)});
        return id;
    }
    bool Remove(int id) {
        for (auto& e : handlers_)
            if (e.id == id && e.handler) {
                Drop(e);
                return true;
            }
        return false;
    }
    void RemoveOwner(const void* owner) {
        for (auto& e : handlers_)
            if (e.owner == owner && e.handler) Drop(e);
    }
    void Clear() {
        for (auto& e : handlers_) Drop(e);
    }
    bool Contains(int id) const {
        for (auto& e : handlers_)
            if (e.id == id && e.handler) return true;
        return false;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : handlers_) n += e.handler ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        ++raising_;
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!handlers_[i].handler) continue;
            Handler h = handlers_[i].handler; // the handler may remove itself while it runs
            h(args...);
        }
        if (--raising_ == 0 && dirty_) Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        int id;
        const void* owner;
        Handler handler;
    };
    void Drop(Entry& e) {
        e.handler = nullptr;
        if (raising_) dirty_ = true;
        else Compact();
    }
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
        dirty_ = false;
    }

    std::vector<Entry> handlers_;
    int lastId_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

} // namespace sl
