# tarnwick_win_test(NAME SOURCES ... LIBS ... [LOCKS ...])
# A GoogleTest program for Windows, run under Wine through the crosscompiling emulator.
# LOCKS names shared state (the Keyboard Layout key, the desktop) that tests must not touch at once.
function(tarnwick_win_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  target_link_options(${name} PRIVATE -mconsole)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 180)
  if(T_LOCKS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_LOCKS}")
  endif()
endfunction()
