# Helpers shared by the test folders.
#
# A build for Windows made on this machine (cmake/mingw-w64-x86_64.cmake)
# compiles GoogleTest from Debian's sources (package googletest) with its own
# toolchain, and runs each test program whole under Wine as one CTest test:
# starting Wine once per test case would cost more than the cases themselves.
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(RGM_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, for a cross build")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${RGM_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set(RGM_WINE_TESTS ON)
  # One Wine session for the whole run: its server and the system processes
  # of the prefix are started first, their output sent nowhere (a test that
  # started them would otherwise wait for them, as they keep its output
  # open), and stopped last.
  add_test(NAME wine_start COMMAND ${CMAKE_COMMAND} -E env ${RGM_WINE_ENV} sh -c
    "'${RGM_WINESERVER}' -p >/dev/null 2>&1; '${RGM_WINE}' cmd /c exit >/dev/null 2>&1")
  set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
  add_test(NAME wine_stop COMMAND ${CMAKE_COMMAND} -E env ${RGM_WINE_ENV} sh -c
    "'${RGM_WINESERVER}' -k; true")
  set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
else()
  find_package(GTest REQUIRED)
  set(RGM_WINE_TESTS OFF)
endif()
include(GoogleTest)

# rgm_add_gtest(<name> SOURCES <files...> LIBS <targets...> [WINE_SHARDS <n>])
# A GoogleTest executable whose cases are registered with CTest one by one
# (in a Windows build run under Wine: the whole program as one test, or as
# <n> tests that each run one share of its cases, for a long program).
function(rgm_add_gtest name)
  cmake_parse_arguments(ARG "" "WINE_SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(RGM_WINE_TESTS AND ARG_WINE_SHARDS)
    math(EXPR last "${ARG_WINE_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}_${shard} COMMAND ${name})
      set_tests_properties(${name}_${shard} PROPERTIES LABELS wine FIXTURES_REQUIRED wine
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_WINE_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  elseif(RGM_WINE_TESTS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS wine FIXTURES_REQUIRED wine)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# rgm_add_qttest(<name> SOURCES <files...> LIBS <targets...>)
# A Qt Test executable run offscreen as one CTest test.
function(rgm_add_qttest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
