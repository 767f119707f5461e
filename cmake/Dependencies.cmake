# Every third-party library comes from a Debian package (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)

pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)

# libnova ships no pkg-config file.
find_path(NOVA_INCLUDE_DIR libnova/libnova.h)
find_library(NOVA_LIBRARY nova)
if(NOVA_INCLUDE_DIR AND NOVA_LIBRARY)
  add_library(starlume_nova INTERFACE)
  target_include_directories(starlume_nova INTERFACE ${NOVA_INCLUDE_DIR})
  target_link_libraries(starlume_nova INTERFACE ${NOVA_LIBRARY})
  add_library(Nova::nova ALIAS starlume_nova)
endif()

# stb is a compiled library in Debian: link it, never define its implementation macros.
find_path(STB_INCLUDE_DIR stb/stb_image.h)
find_library(STB_LIBRARY stb)
if(STB_INCLUDE_DIR AND STB_LIBRARY)
  add_library(starlume_stb INTERFACE)
  target_include_directories(starlume_stb INTERFACE ${STB_INCLUDE_DIR})
  target_link_libraries(starlume_stb INTERFACE ${STB_LIBRARY})
  add_library(Stb::stb ALIAS starlume_stb)
endif()

# Only the OpenCV modules the camera tracking kit uses.
find_package(OpenCV QUIET COMPONENTS core imgproc imgcodecs videoio features2d calib3d video flann)

if(STARLUME_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(STARLUME_BENCHES)
  find_package(benchmark REQUIRED)
endif()
