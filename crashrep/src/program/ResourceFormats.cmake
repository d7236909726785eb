# The layouts of the crash reporter's build-made resources (CALIBRATE with the
# file check over plain bytes, EXCEPT with the packed symbol table): pure C++
# on the core and zlib, so the host's build tools and the program's readers
# share one definition. Needs the core's target (core/CrashRepCore.cmake).
if(NOT TARGET tarnwick_crashrep_resource_formats)
  if(WIN32)
    set(ZLIB_USE_STATIC_LIBS ON)
  endif()
  find_package(ZLIB REQUIRED)
  add_library(tarnwick_crashrep_resource_formats STATIC
    ${CMAKE_CURRENT_LIST_DIR}/calibration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/except_resource.cpp)
  target_include_directories(tarnwick_crashrep_resource_formats PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_compile_features(tarnwick_crashrep_resource_formats PUBLIC cxx_std_20)
  target_link_libraries(tarnwick_crashrep_resource_formats PUBLIC tarnwick_crashrep_core PRIVATE ZLIB::ZLIB)
endif()
