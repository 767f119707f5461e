#pragma once
// Events are lists of handlers raised synchronously. Adding or removing handlers while the event
// is being raised is safe: a handler added during a raise first runs on the next raise, a handler
// removed during a raise does not run again.
//
// Two ways to subscribe:
//   - Connect(handler) returns a Connection that removes the handler when it goes (keep it as a
//     member of the component that listens, and the subscription ends with the component);
//     a connection outliving its event is harmless.
//   - Add(handler) keeps the handler for the life of the event (scene builders wiring a button
//     to its own scene's objects), or until Remove(id).
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sl {

namespace detail {
struct HandlerList {
    virtual ~HandlerList() = default;
    virtual void Remove(int id) = 0;
};
} // namespace detail

// A subscription that ends when the connection is destroyed, reassigned or disconnected.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::HandlerList> list, int id) : list_(std::move(list)), id_(id) {}
    Connection(Connection&& o) noexcept : list_(std::move(o.list_)), id_(std::exchange(o.id_, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            list_ = std::move(o.list_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto list = list_.lock()) list->Remove(id_);
        list_.reset();
        id_ = 0;
    }
    // True while the event lives and the handler is subscribed through this connection.
    bool connected() const { return id_ != 0 && !list_.expired(); }
    // The handler's id in its event (Event::Contains), 0 when not connected.
    int id() const { return id_; }

private:
    std::weak_ptr<detail::HandlerList> list_;
    int id_ = 0;
};

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns an id for Remove.
    int Add(Handler h) { return List().Add(std::move(h)); }
    bool Remove(int id) { return list_ && list_->RemoveIfPresent(id); }
    [[nodiscard]] Connection Connect(Handler h) {
        const int id = List().Add(std::move(h));
        return Connection(list_, id);
    }
    void Clear() {
        if (list_) list_->Clear();
    }
    bool Contains(int id) const { return list_ && list_->Contains(id); }
    std::size_t Count() const { return list_ ? list_->Count() : 0; }

    void Raise(Args... args) {
        if (!list_) return;
        // Held for the raise: a handler may drop the last outside reference to the event's owner.
        std::shared_ptr<Handlers> keep = list_;
        keep->Raise(args...);
    }
    void operator()(Args... args) { Raise(args...); }

private:
    class Handlers : public detail::HandlerList {
    public:
        int Add(Handler h) {
            const int id = ++lastId_;
            entries_.push_back({id, std::move(h)});
            return id;
        }
        void Remove(int id) override { RemoveIfPresent(id); }
        bool RemoveIfPresent(int id) {
            for (auto& e : entries_)
                if (e.id == id && e.handler) {
                    Drop(e);
                    return true;
                }
            return false;
        }
        void Clear() {
            for (auto& e : entries_) Drop(e);
        }
        bool Contains(int id) const {
            for (auto& e : entries_)
                if (e.id == id && e.handler) return true;
            return false;
        }
        std::size_t Count() const {
            std::size_t n = 0;
            for (auto& e : entries_) n += e.handler ? 1 : 0;
            return n;
        }
        void Raise(Args... args) {
            ++raising_;
            const std::size_t n = entries_.size();
            for (std::size_t i = 0; i < n; ++i) {
                if (!entries_[i].handler) continue;
                Handler h = entries_[i].handler; // the handler may remove itself while it runs
                h(args...);
            }
            if (--raising_ == 0 && dirty_) Compact();
        }

    private:
        struct Entry {
            int id;
            Handler handler;
        };
        void Drop(Entry& e) {
            e.handler = nullptr;
            if (raising_) dirty_ = true;
            else Compact();
        }
        void Compact() {
            std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
            dirty_ = false;
        }

        std::vector<Entry> entries_;
        int lastId_ = 0;
        int raising_ = 0;
        bool dirty_ = false;
    };

    Handlers& List() {
        if (!list_) list_ = std::make_shared<Handlers>();
        return *list_;
    }

    std::shared_ptr<Handlers> list_;
};

} // namespace sl
