# cmake -DCOMPILE_COMMANDS=... -DSOURCE_DIR=... -DWORK_DIR=... -P check_layer_includes.cmake
#
# For each program layer, takes the compile command of one of its own sources and
# compiles small probe files with it instead:
#   - a probe that includes only a platform header must compile (the command works);
#   - a probe that includes SDL's, libxmp's or libpng's header must not.
# The platform libraries that use those headers compile the same probes as a control,
# so a failure means the layer's flags keep the header out, not that the probe is
# broken. Every source of a program layer is also preprocessed, and none of the
# headers it reads may come from SDL, libxmp or libpng.

cmake_minimum_required(VERSION 3.25)

file(READ "${COMPILE_COMMANDS}" database)
string(JSON entryCount LENGTH "${database}")
math(EXPR lastEntry "${entryCount} - 1")

set(programLayers screen menu articles flow)
set(platformFolders platform/files platform/music platform/sdl)
set(forbidden "SDL.h" "SDL2/SDL.h" "xmp.h" "png.h")
# Which platform folder may include which header: the control for each.
set(owner_SDL.h platform/sdl)
set(owner_SDL2/SDL.h platform/sdl)
set(owner_xmp.h platform/music)
set(owner_png.h platform/files)

set(failures 0)
macro(fail message)
    message(SEND_ERROR "${message}")
    math(EXPR failures "${failures} + 1")
endmacro()

# The folder (below SOURCE_DIR) a source file sits in directly, or "".
function(folder_of file out)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
    get_filename_component(folder "${relative}" DIRECTORY)
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Collects, per folder of interest, the sources and the first compile command.
foreach(i RANGE ${lastEntry})
    string(JSON file GET "${database}" ${i} file)
    folder_of("${file}" folder)
    if(NOT folder IN_LIST programLayers AND NOT folder IN_LIST platformFolders)
        continue()
    endif()
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(APPEND sources_${key} "${file}")
    if(NOT DEFINED command_${key})
        string(JSON command_${key} GET "${database}" ${i} command)
        string(JSON directory_${key} GET "${database}" ${i} directory)
    endif()
endforeach()

# The compile command of FOLDER with its source and object file taken out.
function(command_without_file folder out)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    separate_arguments(arguments UNIX_COMMAND "${command_${key}}")
    set(kept)
    set(skipNext FALSE)
    foreach(argument IN LISTS arguments)
        if(skipNext)
            set(skipNext FALSE)
        elseif(argument MATCHES "^-(o|c|MF|MT|MQ)$")
            set(skipNext TRUE)
        elseif(NOT argument MATCHES "^-(MD|MMD)$")
            list(APPEND kept "${argument}")
        endif()
    endforeach()
    set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# Compiles a probe that includes HEADER (<...> or "...") with FOLDER's command;
# sets OUT to TRUE when it compiled, and OUTPUT to what the compiler said.
function(probe folder header out output)
    string(MAKE_C_IDENTIFIER "${folder}_${header}" name)
    set(probeFile "${WORK_DIR}/${name}.cpp")
    file(WRITE "${probeFile}" "#include ${header}\nint main() { return 0; }\n")
    command_without_file("${folder}" command)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    execute_process(COMMAND ${command} -fsyntax-only "${probeFile}"
                    WORKING_DIRECTORY "${directory_${key}}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(result EQUAL 0)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
    set(${output} "${said}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK_DIR}")

foreach(header IN LISTS forbidden)
    set(owner "${owner_${header}}")
    string(MAKE_C_IDENTIFIER "${owner}" ownerKey)
    if(NOT DEFINED command_${ownerKey})
        fail("no compile command for ${owner}/ to try <${header}> with")
        continue()
    endif()
    probe("${owner}" "<${header}>" compiled said)
    if(NOT compiled)
        fail("the control failed: ${owner}/ cannot compile <${header}>:\n${said}")
    endif()
endforeach()

foreach(layer IN LISTS programLayers)
    string(MAKE_C_IDENTIFIER "${layer}" key)
    if(NOT DEFINED command_${key})
        fail("no compile command for ${layer}/")
        continue()
    endif()
    probe("${layer}" "\"platform/pc/pc.h\"" compiled said)
    if(NOT compiled)
        fail("${layer}/ cannot compile a probe that includes platform/pc/pc.h:\n${said}")
        continue()
    endif()
    foreach(header IN LISTS forbidden)
        probe("${layer}" "<${header}>" compiled said)
        if(compiled)
            fail("${layer}/ builds with #include <${header}>")
        else()
            message(STATUS "${layer}/ refuses <${header}>")
        endif()
    endforeach()

    # What the layer's own sources read, header by header.
    command_without_file("${layer}" command)
    foreach(source IN LISTS sources_${key})
        execute_process(COMMAND ${command} -M "${source}"
                        WORKING_DIRECTORY "${directory_${key}}"
                        RESULT_VARIABLE result OUTPUT_VARIABLE dependencies ERROR_VARIABLE said)
        if(NOT result EQUAL 0)
            fail("cannot list what ${source} includes:\n${said}")
        elseif(dependencies MATCHES "(/SDL2/[^ ]*|/xmp\\.h|/libpng[0-9]*/[^ ]*|/png\\.h)")
            fail("${source} reads ${CMAKE_MATCH_1}")
        endif()
    endforeach()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} layer boundary check(s) failed")
endif()
