# cmake -DCACHE=<folder> -P fetch_capstone.cmake
# Puts Debian's capstone 4.0.2 source, its Debian patches applied, into
# <folder>/capstone-4.0.2, unless it is there already.
if(EXISTS ${CACHE}/capstone-4.0.2/CMakeLists.txt)
  return()
endif()
file(MAKE_DIRECTORY ${CACHE})
file(GLOB _dsc ${CACHE}/capstone_4.0.2-*.dsc)
if(NOT _dsc)
  execute_process(COMMAND apt-get source --download-only capstone
    WORKING_DIRECTORY ${CACHE} RESULT_VARIABLE _rc)
  file(GLOB _dsc ${CACHE}/capstone_4.0.2-*.dsc)
  if(NOT _rc EQUAL 0 OR NOT _dsc)
    message(FATAL_ERROR "apt-get source capstone failed or brought no 4.0.2: it needs a deb-src entry "
      "for Debian 12 and dpkg-dev (scripts/setup.sh adds both)")
  endif()
endif()
list(GET _dsc 0 _dsc)
file(REMOVE_RECURSE ${CACHE}/capstone-4.0.2)
execute_process(COMMAND dpkg-source -x ${_dsc} capstone-4.0.2
  WORKING_DIRECTORY ${CACHE} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR NOT EXISTS ${CACHE}/capstone-4.0.2/CMakeLists.txt)
  message(FATAL_ERROR "dpkg-source could not unpack ${_dsc}")
endif()
