#include "engine/core/Object.h"

namespace sl {
namespace {
int g_nextInstanceId = 1;
}
Object::Object() : instanceId_(g_nextInstanceId++) {}
} // namespace sl
