# tarnwick_crash_reported_program(NAME [WIN32] SOURCES ... [LIBS ...] [LINK_OPTIONS ...] [RESOURCES ...])
#
# An executable that carries the crash reporter's build-made resources: the
# glyph bitmaps, its symbol table EXCEPT and its calibration CALIBRATE (type
# CREP). It is linked twice from the same objects:
#   1. NAME_stage1 (NAME.stage1.exe): unstripped (its property
#      TARNWICK_KEEP_SYMBOLS keeps the top level's -s away), EXCEPT a
#      placeholder of fixed size and CALIBRATE 20 zeros;
#   2. symgen reads the functions and line records of stage 1 with binutils,
#      derives the build's marker from its file, and writes the table packed
#      and enciphered with that marker, and CALIBRATE as the marker and a zero
#      checksum;
#   3. NAME (NAME.exe): the same objects with those two resources, stripped
#      in Release;
#   4. after the link, a check that the code sections and the image base are
#      those of stage 1 (so the table describes this image), then calstamp
#      writes the file's checksum into CALIBRATE.
# A failing step fails the build, and make removes NAME.exe. The resources come
# after all code and data in the linker's layout, so their sizes move nothing
# the table describes; the check proves it on every build.
#
# SOURCES are compiled once, into the object library NAME_code, which gets
# LIBS and LINK_OPTIONS as its usage requirements so that both stages link
# alike: add any later libraries or link options to NAME_code, not to NAME.
# RESOURCES are object libraries of resources (.rc) that both stages link.
include_guard(GLOBAL)

# python3-pefile is installed for Debian's own interpreter.
find_program(TARNWICK_PEFILE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

function(tarnwick_crash_reported_program name)
  cmake_parse_arguments(P "WIN32" "" "SOURCES;LIBS;LINK_OPTIONS;RESOURCES" ${ARGN})
  if(NOT P_SOURCES)
    message(FATAL_ERROR "tarnwick_crash_reported_program(${name}): no SOURCES")
  endif()
  set(kind "")
  if(P_WIN32)
    set(kind WIN32)
  endif()
  set(tools ${TARNWICK_HOST_TOOLS})
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${name}.crep)
  set(templates ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/resources)

  # The program's one export, crashRepTraceProcess, is compiled in with it
  # (from a library nothing would pull it in), under its plain name on i686 too.
  add_library(${name}_code OBJECT ${P_SOURCES} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/src/trace_process.cpp)
  target_link_libraries(${name}_code PUBLIC tarnwick_crashrep)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${name}_code INTERFACE -Wl,--kill-at)
  endif()
  target_link_libraries(${name}_code PUBLIC ${P_LIBS})
  if(P_LINK_OPTIONS)
    target_link_options(${name}_code INTERFACE ${P_LINK_OPTIONS})
  endif()

  # Stage 1.
  set(CRASHREP_EXCEPT ${gen}/placeholder.except)
  set(CRASHREP_CALIBRATE ${gen}/placeholder.calibrate)
  add_custom_command(OUTPUT ${CRASHREP_EXCEPT} ${CRASHREP_CALIBRATE}
    COMMAND ${tools}/symgen placeholders ${CRASHREP_EXCEPT} ${CRASHREP_CALIBRATE}
    DEPENDS ${tools}/symgen
    VERBATIM)
  configure_file(${templates}/program_symbols.rc.in ${gen}/stage1.rc @ONLY)
  set_source_files_properties(${gen}/stage1.rc PROPERTIES OBJECT_DEPENDS "${CRASHREP_EXCEPT};${CRASHREP_CALIBRATE}")
  add_executable(${name}_stage1 ${kind} ${gen}/stage1.rc ${CRASHREP_EXCEPT} ${CRASHREP_CALIBRATE})
  set_target_properties(${name}_stage1 PROPERTIES OUTPUT_NAME ${name}.stage1 TARNWICK_KEEP_SYMBOLS ON)

  # The table and the calibration, from stage 1.
  set(except ${gen}/except.bin)
  set(calibrate ${gen}/calibrate.bin)
  add_custom_command(OUTPUT ${except} ${calibrate}
    COMMAND ${tools}/symgen make ${CMAKE_NM} ${CMAKE_OBJDUMP} $<TARGET_FILE:${name}_stage1> ${except} ${calibrate}
    DEPENDS ${name}_stage1 ${tools}/symgen
    COMMENT "Reading the symbols of ${name}.stage1"
    VERBATIM)

  # The final image.
  set(CRASHREP_EXCEPT ${except})
  set(CRASHREP_CALIBRATE ${calibrate})
  configure_file(${templates}/program_symbols.rc.in ${gen}/final.rc @ONLY)
  set_source_files_properties(${gen}/final.rc PROPERTIES OBJECT_DEPENDS "${except};${calibrate}")
  add_executable(${name} ${kind} ${gen}/final.rc ${except} ${calibrate})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${TARNWICK_PEFILE_PYTHON} ${CMAKE_SOURCE_DIR}/tools/symgen/same_code.py
      $<TARGET_FILE:${name}_stage1> $<TARGET_FILE:${name}>
    COMMAND ${tools}/calstamp $<TARGET_FILE:${name}> ${calibrate}
    VERBATIM)

  foreach(stage ${name}_stage1 ${name})
    target_link_libraries(${stage} PRIVATE ${name}_code)
    foreach(res IN LISTS P_RESOURCES ITEMS tarnwick_crashrep_resources)
      target_sources(${stage} PRIVATE $<TARGET_OBJECTS:${res}>)
      add_dependencies(${stage} ${res})
    endforeach()
  endforeach()
endfunction()
