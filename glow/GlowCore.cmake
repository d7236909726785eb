# The glow button's pure logic (appearance, looks, fades, click rule, layout,
# picture header): no Windows API, so the host build can test it too.
if(NOT TARGET tarnwick_glow_core)
  set(_glow_dir ${CMAKE_CURRENT_LIST_DIR})
  add_library(tarnwick_glow_core STATIC
    ${_glow_dir}/src/core/appearance.cpp
    ${_glow_dir}/src/core/fader.cpp
    ${_glow_dir}/src/core/input.cpp
    ${_glow_dir}/src/core/layout.cpp
    ${_glow_dir}/src/core/look.cpp
    ${_glow_dir}/src/core/picture.cpp)
  # The class library's pure headers (colours, the press rule) come with it.
  target_include_directories(tarnwick_glow_core PUBLIC ${_glow_dir}/include ${_glow_dir}/../ui/include)
  target_compile_features(tarnwick_glow_core PUBLIC cxx_std_20)
endif()
