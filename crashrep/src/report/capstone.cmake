# capstone 4.0.2, the disassembler of the report's "disassembling" section:
# Debian 12's source package, fetched by the build when its cache lacks it
# (apt-get source: needs a deb-src entry and dpkg-dev, which scripts/setup.sh
# provides), then cross-built for this tree with the tree's own toolchain file.
# x86 only and static; the full tables, since the reduced ones drop the x87,
# SSE and AVX instructions that GCC's own code uses.
include(ExternalProject)

set(TARNWICK_CAPSTONE_CACHE ${CMAKE_BINARY_DIR}/capstone-source CACHE PATH
  "Folder that holds (or receives) Debian's capstone source package")
set(_capstone_source ${TARNWICK_CAPSTONE_CACHE}/capstone-4.0.2)
set(_capstone_prefix ${CMAKE_BINARY_DIR}/capstone)
set(_capstone_library ${_capstone_prefix}/lib/libcapstone.a)

ExternalProject_Add(capstone_build
  PREFIX ${_capstone_prefix}/work
  SOURCE_DIR ${_capstone_source}
  INSTALL_DIR ${_capstone_prefix}
  DOWNLOAD_COMMAND ${CMAKE_COMMAND} -DCACHE=${TARNWICK_CAPSTONE_CACHE}
    -P ${CMAKE_CURRENT_LIST_DIR}/fetch_capstone.cmake
  UPDATE_COMMAND ""
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_INSTALL_INCLUDEDIR=include
    -DCMAKE_C_FLAGS=-fno-omit-frame-pointer
    -DCAPSTONE_ARCHITECTURE_DEFAULT=OFF
    -DCAPSTONE_X86_SUPPORT=ON
    -DCAPSTONE_X86_ATT_DISABLE=ON
    -DCAPSTONE_BUILD_SHARED=OFF
    -DCAPSTONE_BUILD_STATIC=ON
    -DCAPSTONE_BUILD_TESTS=OFF
    -DCAPSTONE_BUILD_CSTOOL=OFF
  BUILD_BYPRODUCTS ${_capstone_library})

# An imported target's include folder must exist when the tree is generated.
file(MAKE_DIRECTORY ${_capstone_prefix}/include)
add_library(capstone STATIC IMPORTED GLOBAL)
set_target_properties(capstone PROPERTIES
  IMPORTED_LOCATION ${_capstone_library}
  INTERFACE_INCLUDE_DIRECTORIES ${_capstone_prefix}/include)
add_dependencies(capstone capstone_build)
