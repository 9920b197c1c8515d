# cmake -DWORK_DIR=... -P layer_edges_selftest.cmake
#
# The edge check on a small tree of its own, made here: every kind of row and of
# include it must tell apart, and the exact list of what it must refuse.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layer_edges.cmake)

set(root "${WORK_DIR}/tree")
file(REMOVE_RECURSE "${root}")

function(put path text)
    file(WRITE "${root}/${path}" "${text}\n")
endfunction()

put(table.txt "\
# a comment line, and a row with one
flow          menu articles screen   # flow is above all three
menu          screen
articles      screen
screen        platform
platform
tools/*       screen/text_window.h
              # a comment between a row and the line that goes on with it
              screen/font_data.h
tools/common
tests/*       tests/support flow menu articles screen platform platform/* tools/*
tests/support platform")

put(screen/text_window.h "#pragma once")
put(screen/glyph_lines.h "#pragma once")
put(screen/glyph_lines.cpp "#include \"screen/glyph_lines.h\"\n#include \"platform/pc.h\"")
put(platform/pc.h "#pragma once\n#include <cstdint>\n#include \"SDL.h\"")
put(platform/sdl/sdl_host.h "#pragma once\n#include \"platform/pc.h\"")
put(menu/menu_state.h "#pragma once\n#include \"screen/text_window.h\"")
put(menu/menu_loop.cpp "#include \"menu_state.h\"\n#  include   <screen/glyph_lines.h>")
put(flow/startup.cpp "#include \"menu/menu_state.h\"\n#include \"articles/reader.h\"")
put(articles/reader.h "#pragma once")
put(articles/reader.cpp "\
#include \"articles/reader.h\"
// #include \"menu/menu_state.h\" is only a comment
#include \"menu/menu_state.h\"
#include \"../flow/startup.cpp\"
#include \"platform/pc.h\"
#include \"platform/sdl/sdl_host.h\"")
put(screen/font_data.h "#pragma once")
put(tools/fontc/font_file.cpp "\
#include \"screen/text_window.h\"
#include \"screen/font_data.h\"
#include \"screen/glyph_lines.h\"")
put(tools/common/utf8.h "#pragma once\n#include <string>")
put(tools/common/utf8.cpp "#include \"tools/common/utf8.h\"\n#include \"screen/text_window.h\"")
put(tests/support/machine.h "#pragma once\n#include \"platform/pc.h\"\n#include \"menu/menu_state.h\"")
put(tests/menu/menu_test.cpp "\
#include \"tests/support/machine.h\"
#include \"menu/menu_state.h\"
#include \"platform/sdl/sdl_host.h\"
#include \"tools/fontc/font_file.cpp\"
#include \"tests/articles/fixture.h\"")
put(tests/articles/fixture.h "#pragma once")
put(tests/web/node_modules/package/addon.cpp "#include \"flow/startup.cpp\"")
put(bench/bench_menu.cpp "#include \"menu/menu_state.h\"")

layer_edges_violations("${root}" "${root}/table.txt" got checked)
set(expected
    "articles/reader.cpp includes menu/menu_state.h: not an edge of articles"
    "articles/reader.cpp includes flow/startup.cpp: not an edge of articles"
    "articles/reader.cpp includes platform/pc.h: not an edge of articles"
    "articles/reader.cpp includes platform/sdl/sdl_host.h: not an edge of articles"
    "bench/ has no row in the table"
    "platform/sdl/ has no row in the table"
    "tests/menu/menu_test.cpp includes tests/articles/fixture.h: not an edge of tests/*"
    "tests/support/machine.h includes menu/menu_state.h: not an edge of tests/support"
    "tools/common/utf8.cpp includes screen/text_window.h: not an edge of tools/common"
    "tools/fontc/font_file.cpp includes screen/glyph_lines.h: not an edge of tools/*")
list(SORT got)
list(SORT expected)
if(NOT got STREQUAL expected)
    string(REPLACE ";" "\n  " gotLines "${got}")
    string(REPLACE ";" "\n  " expectedLines "${expected}")
    message(FATAL_ERROR "the edge check found\n  ${gotLines}\nbut should have found\n  ${expectedLines}")
endif()

# A table that names what is not there, or a folder twice, is refused as well.
put(stale.txt "screen platform\nscreen platform\nmenu screen gone\nretired/* screen\nmenu/menu_state.h screen")
file(REMOVE_RECURSE "${root}/articles" "${root}/flow" "${root}/tools" "${root}/tests" "${root}/bench")
layer_edges_violations("${root}" "${root}/stale.txt" got)
set(expected
    "the table has two rows for screen"
    "the table names gone, which does not exist"
    "the table names retired/*, which does not exist"
    "the table has a row for menu/menu_state.h, which is no folder"
    "platform/ has no row in the table"
    "platform/sdl/ has no row in the table")
list(SORT got)
list(SORT expected)
if(NOT got STREQUAL expected)
    string(REPLACE ";" "\n  " gotLines "${got}")
    string(REPLACE ";" "\n  " expectedLines "${expected}")
    message(FATAL_ERROR "the stale table gave\n  ${gotLines}\nbut should have given\n  ${expectedLines}")
endif()
message(STATUS "the edge check tells the allowed includes from the others (${checked})")
