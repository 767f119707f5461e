#include "engine/services/Device.h"

#include "engine/services/ServiceContext.h"

namespace sl {

Device& Device::Shared() { return SharedService<Device>(); }

void Device::Update() { camera.DeliverAnswers(); }

} // namespace sl
