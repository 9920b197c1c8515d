# cmake -DSOURCE_DIR=... -DTABLE=... -P check_layer_edges.cmake
#
# Checks every source's includes against the table of allowed layer edges; lists
# each include the table does not allow.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layer_edges.cmake)

layer_edges_violations("${SOURCE_DIR}" "${TABLE}" violations checked)
foreach(violation IN LISTS violations)
    message(SEND_ERROR "${violation}")
endforeach()
list(LENGTH violations count)
if(count GREATER 0)
    message(FATAL_ERROR "${count} include(s) outside the layer edges of ${TABLE}")
endif()
message(STATUS "${checked}: every include is an edge of ${TABLE}")
