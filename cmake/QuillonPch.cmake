# Precompiled headers shared across targets. Each kind is built once, in a small anchor
# target, and reused by every target of that kind (REUSE_FROM). GCC takes a reused header
# only with the same code-model flags, so libraries (-fPIC) and executables (-fPIE) each
# have their own, and macros the headers test must be set alike; every build step adds
# -Winvalid-pch, so a header GCC turns down shows as a warning rather than a slow build.
#
# model    standard library and Qt Core: libraries that do not link Qt Widgets
# widgets  model plus Qt Gui and Qt Widgets: libraries that link Qt Widgets
# tests    widgets plus GoogleTest: every test executable
#
# The headers are named with angle brackets (found through the source folder on the
# include path) so that the generated header holds no absolute path: a clone in another
# folder then gets the same compiler-cache entries (see scripts/build).
set(QUILLON_PCH_DIR "${CMAKE_SOURCE_DIR}/cmake/pch")

# Test code carries line tables only: enough for a debugger's backtrace with files and
# lines, at about a quarter less compile time than full debug information. The installed
# app keeps the build type's full debug information.
set(QUILLON_TEST_COMPILE_OPTIONS -Wall -Wextra -Wno-unused-parameter $<$<CONFIG:RelWithDebInfo>:-g1>)

function(_quillon_pch_anchor target kind header)
  add_library(${target} STATIC "${QUILLON_PCH_DIR}/Anchor.cpp")
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_precompile_headers(${target} PRIVATE ${header})
  set_target_properties(${target} PROPERTIES QUILLON_PCH_KIND ${kind} AUTOMOC OFF)
endfunction()

_quillon_pch_anchor(quillon_pch_model model <cmake/pch/ModelHeaders.h> Qt6::Core)
_quillon_pch_anchor(quillon_pch_widgets widgets <cmake/pch/WidgetsHeaders.h> Qt6::Core Qt6::Gui Qt6::Widgets)

# The test header is built in a small executable (executables compile with -fPIE) that
# does not link Qt Test: Qt Test defines QT_TESTCASE_BUILDDIR per folder, and a macro
# defined differently than when the header was built makes GCC turn the header down.
add_executable(quillon_pch_tests "${QUILLON_PCH_DIR}/TestAnchor.cpp")
target_include_directories(quillon_pch_tests PRIVATE "${CMAKE_SOURCE_DIR}")
target_compile_options(quillon_pch_tests PRIVATE ${QUILLON_TEST_COMPILE_OPTIONS})
target_link_libraries(quillon_pch_tests PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest)
target_precompile_headers(quillon_pch_tests PRIVATE <cmake/pch/TestHeaders.h>)
set_target_properties(quillon_pch_tests PROPERTIES AUTOMOC OFF)

# The kind of precompiled header a library may use: none without Qt (no -fPIC there),
# widgets when Qt Widgets is linked directly or through a module, model otherwise.
function(quillon_pch_kind_of out)
  set(_kind none)
  foreach(_lib IN LISTS ARGN)
    if(_lib STREQUAL "Qt6::Widgets")
      set(_kind widgets)
    elseif(TARGET ${_lib})
      get_target_property(_lib_kind ${_lib} QUILLON_PCH_KIND)
      if(_lib_kind STREQUAL "widgets")
        set(_kind widgets)
      elseif(_lib MATCHES "^Qt6::" OR _lib_kind STREQUAL "model")
        if(_kind STREQUAL "none")
          set(_kind model)
        endif()
      endif()
    endif()
  endforeach()
  set(${out} ${_kind} PARENT_SCOPE)
endfunction()

# Gives a module library the shared header of its kind and records the kind, so that
# libraries linking it know whether Qt Widgets comes with it.
function(quillon_module_pch target)
  quillon_pch_kind_of(_kind ${ARGN})
  set_target_properties(${target} PROPERTIES QUILLON_PCH_KIND ${_kind})
  if(NOT _kind STREQUAL "none")
    target_precompile_headers(${target} REUSE_FROM quillon_pch_${_kind})
  endif()
endfunction()

# Every test executable (unit and X11 suites) shares the test header.
function(quillon_test_pch target)
  target_precompile_headers(${target} REUSE_FROM quillon_pch_tests)
endfunction()
