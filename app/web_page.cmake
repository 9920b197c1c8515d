# The browser build's program and the page's folder (MORVA_PAGE_DIR) around it: the
# page's own files and the tables the build wrote, the program, the module player
# (the npm package, exactly as the lock file names it), the magazine's two files,
# the licences, the icons and the articles as text.
set(web ${PROJECT_SOURCE_DIR}/platform/web)
set(MORVA_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the browser build puts the page's folder")

add_executable(morva2 morva2_web.cpp)
target_link_libraries(morva2 PRIVATE flow platform_web morva_warnings)
target_link_options(morva2 PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    "-sASYNCIFY_IMPORTS=['morva_wait','morva_await_file','morva_load_music']"
    -sMODULARIZE -sEXPORT_NAME=createMorva -sENVIRONMENT=web
    -sFORCE_FILESYSTEM -sEXPORTED_RUNTIME_METHODS=['FS']
    -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=16777216
    --js-library ${web}/page_library.js)
set_property(TARGET morva2 APPEND PROPERTY LINK_DEPENDS ${web}/page_library.js)
set_target_properties(morva2 PROPERTIES SUFFIX ".js")

# The module player from npm, into this build's own folder.
find_program(MORVA_NPM npm NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(player_dir ${CMAKE_BINARY_DIR}/player)
set(player_js ${player_dir}/node_modules/chiptune3/chiptune3.js)
add_custom_command(
    OUTPUT ${player_js}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${player_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/package.json ${web}/package-lock.json ${player_dir}
    COMMAND ${MORVA_NPM} ci --no-audit --no-fund --loglevel=error
    COMMAND ${CMAKE_COMMAND} -E touch ${player_js}
    WORKING_DIRECTORY ${player_dir}
    DEPENDS ${web}/package.json ${web}/package-lock.json
    COMMENT "Fetching the page's module player"
    VERBATIM)

file(GLOB page_files CONFIGURE_DEPENDS ${web}/page/*)
set(page_stamp ${CMAKE_BINARY_DIR}/page.stamp)
add_custom_command(
    OUTPUT ${page_stamp}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/web/assemble_page.sh ${MORVA_PAGE_DIR}
            ${PROJECT_SOURCE_DIR} $<TARGET_FILE_DIR:morva2> ${MORVA_PAGE_TABLES}
            ${player_dir}/node_modules/chiptune3 ${MORVA_RUN_DIR} $<TARGET_FILE:articlec>
    COMMAND ${CMAKE_COMMAND} -E touch ${page_stamp}
    DEPENDS morva2 ${page_files} ${MORVA_PAGE_TABLES} ${player_js} ${MORVA_RUN_DIR}/MORVA002.DAT
            ${MORVA_RUN_DIR}/morva2.mod articlec ${PROJECT_SOURCE_DIR}/tools/web/assemble_page.sh
            ${PROJECT_SOURCE_DIR}/tools/web/article_index.py ${PROJECT_SOURCE_DIR}/tools/web/service_worker.py
            ${PROJECT_SOURCE_DIR}/tools/web/service_worker.js
            ${PROJECT_SOURCE_DIR}/assets/menu_page/menu_page.txt
            ${PROJECT_SOURCE_DIR}/debian/copyright ${web}/bundled-copyright
    COMMENT "Putting the page together in ${MORVA_PAGE_DIR}"
    VERBATIM)
add_custom_target(page ALL DEPENDS ${page_stamp})
add_dependencies(page page_tables article_data morva2_mod)
