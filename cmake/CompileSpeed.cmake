# Compile time. Nearly every translation unit of the project parses the same standard library and
# JSON headers, and every test suite GoogleTest and GoogleMock on top; in the sanitized CI build
# that parsing, and the code generated again in each unit for the same inline JSON and GoogleTest
# functions, is most of the build. Two things cut it:
#
# - Precompiled headers (STARLUME_PCH): those headers are parsed once into one precompiled header
#   for the libraries and programs and one for the test suites (and the same two made with SDL's
#   flags), and every target reuses one of them. They hold third-party and standard headers only,
#   so a file still includes what it uses and builds the same without them. A target whose flags
#   do not match its precompiled header is reported by -Winvalid-pch (an error with -Werror).
# - Unity builds (STARLUME_UNITY_BUILD): the sources of a target are compiled a few at a time
#   as one unit, so the code shared by those sources is generated once per batch. Names at file
#   scope (anonymous namespaces, static functions) are then shared within a batch: give them
#   names that say what they are, or list the file in STARLUME_OUTSIDE_UNITY_BATCHES below.
#
# Both are on in the sanitized build, the one CI makes from a cold cache. Elsewhere each file is
# compiled on its own as before, so that an edited file rebuilds alone and GCC 12's optimisers do
# not report their false out-of-bounds copies inside std::string and std::thread, which they find
# at -O2 and -O3 once the precompiled headers or a larger unit change what they inline.
# -DSTARLUME_UNITY_BUILD=ON checks a change for name clashes before CI does; -DSTARLUME_PCH=OFF in
# the sanitized build checks that every file still includes what it uses.
option(STARLUME_PCH "Precompile the standard library, JSON and GoogleTest headers" ${STARLUME_SANITIZE})
option(STARLUME_UNITY_BUILD "Compile each target's sources in batches" ${STARLUME_SANITIZE})
set(STARLUME_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unit in a unity build")

# The headers the precompiled headers hold: the standard headers most files include, and JSON.
set(STARLUME_PCH_HEADERS
  <algorithm>
  <array>
  <chrono>
  <cmath>
  <cstddef>
  <cstdint>
  <cstdio>
  <cstdlib>
  <cstring>
  <filesystem>
  <fstream>
  <functional>
  <map>
  <memory>
  <mutex>
  <optional>
  <set>
  <sstream>
  <stdexcept>
  <string>
  <string_view>
  <thread>
  <unordered_map>
  <utility>
  <vector>
  <nlohmann/json.hpp>
)
set(STARLUME_TEST_PCH_HEADERS ${STARLUME_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

# Every target defined in `dir` and below.
function(starlume_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    starlume_targets_below("${subdir}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# True when `target` is compiled as position-independent code (a shared library, a module or
# POSITION_INDEPENDENT_CODE), which cannot use a precompiled header built without it.
function(starlume_is_position_independent target out)
  get_target_property(type ${target} TYPE)
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY" OR pic)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Sources compiled on their own in a unity build, from the repository root: their file-scope
# names are also file-scope names of another source of the same target (a file-local constant or
# helper of the same name), so the two cannot share a unit.
set(STARLUME_OUTSIDE_UNITY_BATCHES
  app/frontend/CelestialPictures.cpp
  catalogue/ephemeris/CometOrbit.cpp
  catalogue/ephemeris/Precession.cpp
  platform/tracking/camera/detail/CardDetector.cpp
  platform/tracking/camera/detail/CardFlow.cpp
  platform/tracking/camera/detail/DatasetDat.cpp
  scenes/GamePanels.cpp
  scenes/NoTrackerScene.cpp
  scenes/ProbeModel.cpp
  tests/scenes/OrbitZoomTest.cpp
  tools/cards/CardArt.cpp
)

# A manager keeps its one instance in a file-local accessor (`Slot()`, `TheInstance()`) and a scene
# builder reads its values through a file-local `LoadValues()`: every file that follows one of
# these idioms has a name of the same spelling as its neighbours, so each is compiled on its own.
set(STARLUME_FILE_LOCAL_IDIOM "^[A-Za-z].*[ *&](Slot|TheInstance|LoadValues)\\(\\) {")

# Keeps the sources of `target` that cannot share a unit out of its unity batches.
function(starlume_keep_clashing_sources_apart target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
    if(NOT EXISTS "${path}")
      continue()
    endif()
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE relative)
    set(apart FALSE)
    if(relative IN_LIST STARLUME_OUTSIDE_UNITY_BATCHES)
      set(apart TRUE)
    else()
      file(STRINGS "${path}" idiom REGEX "${STARLUME_FILE_LOCAL_IDIOM}" LIMIT_COUNT 1)
      if(idiom)
        set(apart TRUE)
      endif()
    endif()
    if(apart)
      set_property(SOURCE "${path}" TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# True when `target` is compiled with SDL's flags (SDL's pkg-config file defines _REENTRANT, which
# the standard headers read, so its targets need precompiled headers made with it), directly or
# through a library whose compile flags it inherits.
function(starlume_uses_sdl_flags target out)
  set(pending ${target})
  set(seen "")
  set(property LINK_LIBRARIES)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL "PkgConfig::SDL2" OR current STREQUAL "PkgConfig::SDL2_TTF")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(current STREQUAL target)
      get_target_property(links ${current} LINK_LIBRARIES)
    else()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:...> links without passing compile flags on.
      if(link AND NOT link MATCHES "^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# One anchor target per kind of precompiled header: `name` holds `headers`, compiled with the
# flags that `links` give.
function(starlume_add_pch_anchor name headers links)
  add_library(${name} OBJECT "${CMAKE_BINARY_DIR}/pch/anchor.cpp")
  target_link_libraries(${name} PRIVATE ${links})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Applies the precompiled headers and unity builds to every compiled target of the project. Called
# once, after all folders have added their targets.
function(starlume_speed_up_compiles)
  set(anchors "")
  if(STARLUME_PCH)
    file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/pch/anchor.cpp"
         CONTENT "// Holds the precompiled headers the project's targets reuse.\n")
    # The libraries and programs, and the test suites (with GoogleTest's compile definitions, as
    # the suites are built with them); each also with SDL's flags.
    set(test_links nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
    starlume_add_pch_anchor(starlume_pch "${STARLUME_PCH_HEADERS}" nlohmann_json::nlohmann_json)
    list(APPEND anchors starlume_pch)
    if(TARGET GTest::gtest)
      starlume_add_pch_anchor(starlume_test_pch "${STARLUME_TEST_PCH_HEADERS}" "${test_links}")
      list(APPEND anchors starlume_test_pch)
    endif()
    if(TARGET PkgConfig::SDL2)
      starlume_add_pch_anchor(starlume_sdl_pch "${STARLUME_PCH_HEADERS}" "nlohmann_json::nlohmann_json;PkgConfig::SDL2")
      list(APPEND anchors starlume_sdl_pch)
      if(TARGET GTest::gtest)
        starlume_add_pch_anchor(starlume_sdl_test_pch "${STARLUME_TEST_PCH_HEADERS}" "${test_links};PkgConfig::SDL2")
        list(APPEND anchors starlume_sdl_test_pch)
      endif()
    endif()
  endif()

  starlume_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    if(target IN_LIST anchors)
      continue()
    endif()
    if(STARLUME_UNITY_BUILD)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${STARLUME_UNITY_BATCH_SIZE})
      starlume_keep_clashing_sources_apart(${target})
      # GCC warns about a class that uses a type of an anonymous namespace when the class is not in
      # the main file; in a unity unit no source is the main file, so the warning says nothing.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(NOT STARLUME_PCH)
      continue()
    endif()
    get_target_property(own_headers ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    starlume_is_position_independent(${target} position_independent)
    if(own_headers OR reused OR position_independent)
      continue()
    endif()
    set(anchor starlume)
    starlume_uses_sdl_flags(${target} sdl)
    if(sdl AND TARGET starlume_sdl_pch)
      string(APPEND anchor _sdl)
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST libraries)
      string(APPEND anchor _test)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${anchor}_pch)
  endforeach()
endfunction()
