# Test programs: one program per test folder and build, one CTest test per program
# (a Wine start costs about a second, so cases are never registered one by one).
#
#   tesk_add_tests(<name> LIBS <libs...> [DIR <folder>] [EXTRA <sources...>])
#
# Files named *_test.cpp build in both builds; *_wintest.cpp only in the win32
# build, where the program runs under Wine through CMAKE_CROSSCOMPILING_EMULATOR.
function(tesk_add_tests name)
  cmake_parse_arguments(T "" "DIR" "LIBS;EXTRA" ${ARGN})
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
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}> TIMEOUT 600)
endfunction()
