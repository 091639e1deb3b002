# Links with lld when the compiler can use it (scripts/packages.txt installs it): the
# test and bench executables each link most of the app with debug information, which
# takes GNU ld three to four times as long.
include(CheckLinkerFlag)
option(QUILLON_USE_LLD "Link with lld when it is available" ON)
if(QUILLON_USE_LLD)
  check_linker_flag(CXX "-fuse-ld=lld" QUILLON_HAVE_LLD)
  if(QUILLON_HAVE_LLD)
    add_link_options("-fuse-ld=lld")
  endif()
endif()
