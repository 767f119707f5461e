#include "content/ExpansionFiles.h"

#include "engine/services/ServiceContext.h"

namespace starlume::content {

ExpansionFiles& ExpansionFiles::Platform() { return sl::WorldLocal<ExpansionFiles>(); }

} // namespace starlume::content
