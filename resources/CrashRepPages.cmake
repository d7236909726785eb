# tarnwick_crashrep_pages(OUTPUT_DIR FORMC OUT_VAR): the rules that compile the
# crash reporter's assistant pages (tcrcontactform.dfm, tcrdetailsform.dfm,
# tcrscrshotform.dfm) into the streams of the resources TCRCONTACTFORM,
# TCRDETAILSFORM and TCRSCRSHOTFORM. Each stream ends right after the zero
# byte that closes its last child: the zero that would close the root's child
# list is left out, as the program's pages have always been stored. FORMC is
# the formc target in the host tree and the host tool's path in the Windows
# trees; OUT_VAR receives the three output files in that order.
set(_tarnwick_crashrep_pages_dir ${CMAKE_CURRENT_LIST_DIR})
set(TARNWICK_CRASHREP_PAGES tcrcontactform tcrdetailsform tcrscrshotform)
function(tarnwick_crashrep_pages output_dir formc out_var)
  set(outputs "")
  foreach(page IN LISTS TARNWICK_CRASHREP_PAGES)
    string(TOUPPER ${page} resource)
    set(dfm ${_tarnwick_crashrep_pages_dir}/${page}.dfm)
    set(output ${output_dir}/${page}.bin)
    add_custom_command(OUTPUT ${output}
      COMMAND ${formc} --no-root-end ${dfm} ${output}
      DEPENDS ${formc} ${dfm}
      COMMENT "Compiling the assistant page ${resource}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
