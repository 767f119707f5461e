#pragma once
// Keys for new children made on this device, in the order they were made (the shared form of
// protocol/PushKeys.h), from one generator for the whole application.
#include <string>

namespace starlume::hosted {

std::string NewPushKey();

} // namespace starlume::hosted
