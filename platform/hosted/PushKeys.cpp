#include "platform/hosted/PushKeys.h"

#include "protocol/PushKeys.h"

namespace starlume::hosted {

std::string NewPushKey() {
    static protocol::PushKeyGenerator generator;
    return generator.Next();
}

} // namespace starlume::hosted
