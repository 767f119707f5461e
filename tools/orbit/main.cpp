#include <exception>
#include <iostream>

#include "engine/services/Folders.h"
#include "tools/orbit/CalculatorDisplayMode.h"
#include "tools/orbit/OrbitCommand.h"

int main(int argc, char** argv) {
    starlume::orbit::CalculatorDisplayMode display(sl::Folders::AssetsFolder());
    try {
        return starlume::orbit::runOrbitCommand(argc, argv, std::cout, std::cerr, &display);
    } catch (const std::exception& error) {
        std::cerr << "starlume-orbit: " << error.what() << "\n";
        return 1;
    }
}
