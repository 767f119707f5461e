# Links with LLVM's lld where the compiler can use it: the project links some seventy programs and
# test suites against large static libraries, and GNU ld spends over ten times as long on each (the
# starlume program: about 16 s of CPU against about 2 s). STARLUME_LLD=OFF keeps the default
# linker.
option(STARLUME_LLD "Link with lld when it is installed" ON)
if(STARLUME_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" STARLUME_HAVE_LLD)
  if(STARLUME_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
