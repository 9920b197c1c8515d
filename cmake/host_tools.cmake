# The build's own tools (the asset compilers, the page's table writer) for a build
# whose programs run elsewhere (the browser): the same sources configured and built
# for this machine in a folder of their own inside this build, and known here as
# imported programs, so the asset rules run them as in a native build.
include(ExternalProject)

set(morva_host_tools introc fontc picturec menuc articlec modc pagetables)
set(morva_host_dir ${CMAKE_BINARY_DIR}/host-tools)
# This machine's compilers, not the toolchain's.
find_program(MORVA_HOST_CC NAMES cc gcc clang NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(MORVA_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(MORVA_HOST_JOBS "$ENV{MORVA_JOBS}" CACHE STRING "Parallel jobs of the host tools' build (empty: the build tool's own)")

set(host_programs)
foreach(tool IN LISTS morva_host_tools)
    list(APPEND host_programs ${morva_host_dir}/tools/${tool}/${tool})
endforeach()
set(host_parallel)
if(MORVA_HOST_JOBS)
    set(host_parallel --parallel ${MORVA_HOST_JOBS})
endif()
ExternalProject_Add(morva_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${morva_host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=${MORVA_HOST_CC}
               -DCMAKE_CXX_COMPILER=${MORVA_HOST_CXX} -DMORVA_BUILD_TESTS=OFF
               -DMORVA_BUILD_BENCH=OFF -DMORVA_WERROR=${MORVA_WERROR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${morva_host_dir} ${host_parallel} --target ${morva_host_tools}
    # The tools' own build knows when they are up to date.
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${host_programs}
    USES_TERMINAL_BUILD ON)

foreach(tool IN LISTS morva_host_tools)
    add_executable(${tool} IMPORTED GLOBAL)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${morva_host_dir}/tools/${tool}/${tool})
    add_dependencies(${tool} morva_host_tools)
endforeach()
