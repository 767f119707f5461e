#include <iostream>

#include "tools/orbit/OrbitCommand.h"

int main(int argc, char** argv) {
  // No display-mode provider is linked into this program yet.
  return starlume::orbit::runOrbitCommand(argc, argv, std::cout, std::cerr, nullptr);
}
