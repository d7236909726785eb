# tarnwick_crashrep_settings_stream: the header that writes a test's own TCrashRep
# settings stream, for the host tree's tests and the Windows trees' alike.
if(NOT TARGET tarnwick_crashrep_settings_stream)
  add_library(tarnwick_crashrep_settings_stream INTERFACE)
  target_include_directories(tarnwick_crashrep_settings_stream INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include)
  target_link_libraries(tarnwick_crashrep_settings_stream INTERFACE formstream)
endif()
