# tarnwick_crashrep_settings(OUTPUT FORMC): the rule that compiles the crash
# reporter's settings (tcrashrep.dfm) into the stream of the resource
# TCRASHREP, every integer stored as a 32-bit one. FORMC is the formc target
# in the host tree and the host tool's path in the Windows trees; the Windows
# trees embed the output, the host tests read it.
set(_tarnwick_crashrep_dfm ${CMAKE_CURRENT_LIST_DIR}/tcrashrep.dfm)
function(tarnwick_crashrep_settings output formc)
  add_custom_command(OUTPUT ${output}
    COMMAND ${formc} --int32 ${_tarnwick_crashrep_dfm} ${output}
    DEPENDS ${formc} ${_tarnwick_crashrep_dfm}
    COMMENT "Compiling the crash-reporter settings TCRASHREP"
    VERBATIM)
endfunction()
