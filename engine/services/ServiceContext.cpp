#include "engine/services/ServiceContext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sl {

std::size_t detail::NextServiceSlot() {
    static std::size_t next = 0;
    return next++;
}

void detail::NoService(const char* what) {
    std::fprintf(stderr, "starlume: %s\n", what);
    std::abort();
}

ServiceContext::~ServiceContext() { Clear(); }

void ServiceContext::Put(std::size_t slot, void* object, Deleter deleter) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    slots_[slot] = {object, deleter};
    order_.push_back(slot);
}

void ServiceContext::EraseSlot(std::size_t slot) {
    if (slot >= slots_.size() || !slots_[slot].object) return;
    Slot gone = slots_[slot];
    // Forgotten before it is destroyed: a service does not find itself while it goes.
    slots_[slot] = {};
    std::erase(order_, slot);
    if (gone.deleter) gone.deleter(gone.object);
}

void ServiceContext::Clear() {
    while (!order_.empty()) EraseSlot(order_.back());
}

} // namespace sl
