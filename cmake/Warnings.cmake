# Warnings everywhere; -Werror in CI (STARLUME_WERROR=ON).
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
                    -Wno-missing-field-initializers)
if(STARLUME_WERROR)
  add_compile_options(-Werror)
  # GCC 12 at -O2 and -O3 reports a free of a non-heap object inside libstdc++'s vector of
  # shared pointers (catalogue lists), an overlapping copy inside std::string (the card list) and
  # an overflowing copy inside vector::insert of a short list (mesh vertices, input bindings, the
  # calendar) that cannot happen; they stay warnings, not errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-error=free-nonheap-object -Wno-error=restrict -Wno-error=stringop-overflow)
  endif()
endif()
if(STARLUME_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # GCC 12 reports false "maybe uninitialized" inside libstdc++ (std::function in std::regex)
  # when instrumented; the unsanitized build keeps the warning.
  add_compile_options(-Wno-maybe-uninitialized)
  # Sanitized builds are for finding faults, not for speed: -O1 with line tables keeps the
  # reports readable and halves the compile time of -O2 -g.
  add_compile_options(-O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
