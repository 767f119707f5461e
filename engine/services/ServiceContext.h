#pragma once
// The service context: one object of each service type, owned by a world. The world puts its own
// machinery here (scenes, routines, tweens, input, physics, the clock ...) and the program that
// makes the world installs the rest (tracking kit, hosted services, device, settings, clips).
// Code anywhere below the world reaches a service of the current world with sl::Service<T>()
// without knowing the world; this is what the familiar static accessors forward to.
//
// Services are keyed by the type they are installed under (an interface, so the installed object
// may be any implementation of it). They are destroyed in the reverse order of installation, so a
// service may use the ones installed before it until the end. Lookups cost one index: each type
// gets a slot number the first time it is named.
//
// One context is current at a time (the newest live world's), as with a single engine context.
// Main thread only.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace sl {

namespace detail {
std::size_t NextServiceSlot();
// Each type's slot number, handed out while the program starts (services are only looked up once
// a world exists, long after that).
template <typename T> inline const std::size_t kServiceSlot = NextServiceSlot();
template <typename T> std::size_t ServiceSlot() { return kServiceSlot<T>; }
} // namespace detail

class ServiceContext {
public:
    ServiceContext() = default;
    // Destroys the owned services, newest first.
    ~ServiceContext();
    ServiceContext(const ServiceContext&) = delete;
    ServiceContext& operator=(const ServiceContext&) = delete;

    // The context of the current world, or null when there is none.
    static ServiceContext* Current() { return current_; }
    // Makes `context` current and returns the one it replaces (a world does this for its life).
    static ServiceContext* MakeCurrent(ServiceContext* context) { return std::exchange(current_, context); }

    template <typename T> T* Find() const {
        const std::size_t slot = detail::ServiceSlot<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot].object) : nullptr;
    }

    // Installs `service` under T, destroying the one it replaces first.
    template <typename T, typename Impl> Impl& Install(std::unique_ptr<Impl> service) {
        static_assert(std::is_base_of_v<T, Impl>);
        Erase<T>();
        Impl* raw = service.release();
        Put(detail::ServiceSlot<T>(), static_cast<T*>(raw), [](void* p) { delete static_cast<T*>(p); });
        return *raw;
    }
    template <typename T, typename Impl = T, typename... Args> Impl& Emplace(Args&&... args) {
        return Install<T, Impl>(std::make_unique<Impl>(std::forward<Args>(args)...));
    }
    // The service of type T, made with its default constructor if it is not installed yet.
    template <typename T, typename Impl = T> T& GetOrEmplace() {
        if (T* found = Find<T>()) return *found;
        return Emplace<T, Impl>();
    }
    // Lists an object that someone else owns (the world's own members).
    template <typename T> void Provide(T* object) {
        Erase<T>();
        Put(detail::ServiceSlot<T>(), object, nullptr);
    }
    // Destroys (or forgets, when not owned) the service of type T.
    template <typename T> void Erase() { EraseSlot(detail::ServiceSlot<T>()); }

    // Destroys every service, newest first; services destroyed later still find the older ones.
    void Clear();

private:
    using Deleter = void (*)(void*);
    struct Slot {
        void* object = nullptr;
        Deleter deleter = nullptr;
    };
    void Put(std::size_t slot, void* object, Deleter deleter);
    void EraseSlot(std::size_t slot);

    std::vector<Slot> slots_;
    std::vector<std::size_t> order_; // slots in installation order
    inline static ServiceContext* current_ = nullptr;
};

namespace detail {
// Stops the program with a message naming what is missing (a lookup outside any world is a
// programming error, not a state to carry on from).
[[noreturn]] void NoService(const char* what);
} // namespace detail

// The current world's service of type T.
template <typename T> T& Service() {
    ServiceContext* context = ServiceContext::Current();
    if (!context) detail::NoService("no engine world exists");
    T* found = context->Find<T>();
    if (!found) detail::NoService("a service is not installed in the current world");
    return *found;
}
template <typename T> T* FindService() {
    ServiceContext* context = ServiceContext::Current();
    return context ? context->Find<T>() : nullptr;
}
// The current world's service of type T, made with its default constructor on first use.
template <typename T, typename Impl = T> T& SharedService() {
    ServiceContext* context = ServiceContext::Current();
    if (!context) detail::NoService("no engine world exists");
    return context->GetOrEmplace<T, Impl>();
}

// A value that each world holds once, made on first use: the one instance of a manager
// component, an event that a family of components shares. `Tag` tells apart values of one type.
template <typename Tag, typename T> struct WorldLocalValue { T value{}; };
template <typename Tag, typename T = Tag> T& WorldLocal() { return SharedService<WorldLocalValue<Tag, T>>().value; }

} // namespace sl
