# Test programs: one program per test folder and build, one CTest test per program
# (a Wine start costs about a second, so cases are never registered one by one).
#
#   tesk_add_tests(<name> LIBS <libs...> [DIR <folder>] [EXTRA <sources...>]
#                  [WRAP <command...>])
#
# WRAP runs the program through a command, for instance
# "scripts/testserver run --", which starts a test peer beside it.
#
# Files named *_test.cpp build in both builds; *_wintest.cpp only in the win32
# build, where the program runs under Wine through CMAKE_CROSSCOMPILING_EMULATOR.
function(tesk_add_tests name)
  cmake_parse_arguments(T "" "DIR" "LIBS;EXTRA;WRAP" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${T_DIR}/*_test.cpp)
  if(TESK_WIN32)
    file(GLOB winsources CONFIGURE_DEPENDS ${T_DIR}/*_wintest.cpp)
    list(APPEND sources ${winsources})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${T_EXTRA})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${T_DIR})
  if(TESK_WIN32)
    # Console program: gtest prints to the terminal Wine runs in.
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  if(T_WRAP)
    # A wrapped command is not a target, so the emulator is named here.
    set(emulator)
    if(TESK_WIN32)
      set(emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
    endif()
    add_test(NAME ${name} COMMAND ${T_WRAP} ${emulator} $<TARGET_FILE:${name}> --gtest_brief=1)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}> TIMEOUT 600)
endfunction()

# libFuzzer targets (fuzz build only): one program per target, run by CTest
# for a bounded time as one test labelled "fuzz".
#
#   tesk_add_fuzz(<name> SOURCES <sources...> LIBS <libs...> CORPUS <folder>)
#
# The kept corpus (seeds and found crashers, in the source tree) is read;
# new inputs go to a scratch folder in the build tree, crashes beside it.
set(TESK_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")
function(tesk_add_fuzz name)
  if(NOT TESK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(tesk_fuzz_targets ${name})
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${scratch})
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${TESK_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -print_final_stats=1 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}-
                   ${scratch} ${F_CORPUS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
