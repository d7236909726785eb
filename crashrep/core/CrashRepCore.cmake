# The crash reporter's pure core (settings, filters, list formats, the report's
# model and text, call-stack lines and checksums, the symbol table, the
# assistant pages' model, checks and layout): no Windows
# API, so the host build tests it and the Windows builds compile the same code.
# Needs the formstream target and zlib (host zlib1g-dev, Windows libz-mingw-w64-dev).
if(NOT TARGET tarnwick_crashrep_core)
  set(_crashrep_core_dir ${CMAKE_CURRENT_LIST_DIR})
  # The Windows programs link everything statically, so take zlib's archive
  # rather than the import library of its DLL.
  if(WIN32)
    set(ZLIB_USE_STATIC_LIBS ON)
  endif()
  find_package(ZLIB REQUIRED)
  add_library(tarnwick_crashrep_core STATIC
    ${_crashrep_core_dir}/src/assistants.cpp
    ${_crashrep_core_dir}/src/attachments.cpp
    ${_crashrep_core_dir}/src/bug_report.cpp
    ${_crashrep_core_dir}/src/callstack_crc.cpp
    ${_crashrep_core_dir}/src/class_filters.cpp
    ${_crashrep_core_dir}/src/email_address.cpp
    ${_crashrep_core_dir}/src/entry_cache.cpp
    ${_crashrep_core_dir}/src/mail_recipients.cpp
    ${_crashrep_core_dir}/src/page_description.cpp
    ${_crashrep_core_dir}/src/page_layout.cpp
    ${_crashrep_core_dir}/src/page_model.cpp
    ${_crashrep_core_dir}/src/page_report.cpp
    ${_crashrep_core_dir}/src/placeholders.cpp
    ${_crashrep_core_dir}/src/report_text.cpp
    ${_crashrep_core_dir}/src/setting_defaults.cpp
    ${_crashrep_core_dir}/src/settings.cpp
    ${_crashrep_core_dir}/src/stack_line.cpp
    ${_crashrep_core_dir}/src/symbol_cipher.cpp
    ${_crashrep_core_dir}/src/symbol_table.cpp
    ${_crashrep_core_dir}/src/symbol_table_codec.cpp
    ${_crashrep_core_dir}/src/text_util.cpp)
  target_include_directories(tarnwick_crashrep_core PUBLIC ${_crashrep_core_dir}/include)
  target_compile_features(tarnwick_crashrep_core PUBLIC cxx_std_20)
  target_link_libraries(tarnwick_crashrep_core PRIVATE formstream ZLIB::ZLIB)
endif()
