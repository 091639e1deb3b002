include("${CMAKE_CURRENT_LIST_DIR}/QuillonPch.cmake")

# One library target per module folder. Sources are collected from the folder so that
# adding a file needs no edit here; CONFIGURE_DEPENDS re-globs on every build.
# OPTIONAL_LINK names targets linked only when they exist (modules that arrive later).
function(quillon_module target)
  cmake_parse_arguments(ARG "" "" "LINK;PRIVATE_LINK;OPTIONAL_LINK" ${ARGN})
  foreach(_optional IN LISTS ARG_OPTIONAL_LINK)
    if(TARGET ${_optional})
      list(APPEND ARG_LINK ${_optional})
    endif()
  endforeach()
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT _sources)
    # A module folder that has no code yet defines no target.
    return()
  endif()
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_libraries(${target} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  quillon_module_pch(${target} ${ARG_LINK} ${ARG_PRIVATE_LINK})
endfunction()

# One test executable per module folder under tests/, run through ctest.
# Each test file is its own ctest entry so failures are reported by file.
function(quillon_tests name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_compile_options(${name} PRIVATE ${QUILLON_TEST_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} quillon_test_support GTest::gtest GTest::gmock)
  quillon_test_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLON_TEST=1"
    TIMEOUT 600)
endfunction()

# Every test that needs a real X server runs through QUILLON_XVFB_RUN (called as
# xvfb-run is: -a -s "Xvfb arguments" command…): an X server of its own on a display
# Xvfb chooses itself, so that tests started at the same moment never share one.
find_program(QUILLON_XVFB Xvfb)
if(QUILLON_XVFB)
  set(QUILLON_XVFB_RUN "${CMAKE_SOURCE_DIR}/tests/support/run-on-own-x-server")
else()
  set(QUILLON_XVFB_RUN "")
endif()

# A test executable that needs a real X server. Under ctest it runs on an X server
# of its own when Xvfb exists; without an X display its tests skip themselves.
function(quillon_x11_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  # One main for every X11 suite, compiled once (tests/support): xcb on a real display,
  # offscreen (every test skips) without one.
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUILLON_TEST_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE quillon_x11_test_main ${ARG_LINK} Qt6::Test GTest::gtest)
  quillon_test_pch(${name})
  if(QUILLON_XVFB_RUN)
    add_test(NAME ${name} COMMAND ${QUILLON_XVFB_RUN} -a -s "-screen 0 1280x800x24" $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;QUILLON_TEST=1" TIMEOUT 120)
endfunction()

# A suite with its own main on a private session bus whose tray is status_notifier_tray
# (tests/support/PrivateBusTestMain.h); its status-notifier icons need an X server.
function(quillon_tray_bus_tests name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUILLON_TEST_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} quillon_test_support Qt6::Test GTest::gtest)
  add_dependencies(${name} status_notifier_tray)
  if(QUILLON_XVFB_RUN)
    add_test(NAME ${name} COMMAND ${QUILLON_XVFB_RUN} -a -s "-screen 0 1280x800x24" $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;QUILLON_TEST=1;QUILLON_STATUS_NOTIFIER_TRAY=$<TARGET_FILE:status_notifier_tray>"
    TIMEOUT ${ARG_TIMEOUT})
endfunction()

# A program to look at and drive by hand; built with the rest, never installed.
function(quillon_harness name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
endfunction()
