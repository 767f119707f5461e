#include "content/ExpansionFiles.h"

namespace starlume::content {

ExpansionFiles& ExpansionFiles::Platform() {
    static ExpansionFiles files;
    return files;
}

} // namespace starlume::content
