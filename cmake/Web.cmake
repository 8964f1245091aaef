# The browser build (configured with Emscripten's toolchain): the same layers as the
# desktop game (cmake/Layers.cmake), with the web platform in place of SDL, the browser's
# database in place of SQLite files, and the page, its script, the wasm and the data
# written to WEB_OUTPUT_DIR.

set(WEB_OUTPUT_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files are written")
set(WEB_COMPAT_DIR ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)

# Header-only libraries come from Debian's packages; only their own folders are put on the
# include path, never /usr/include with the host's C library in it.
set(WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${WEB_INCLUDE_DIR})
foreach(header nlohmann/json.hpp stb/stb_truetype.h stb/stb_image_write.h)
  get_filename_component(folder ${header} DIRECTORY)
  find_path(found_${folder} ${header} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  if(NOT EXISTS ${WEB_INCLUDE_DIR}/${folder})
    file(CREATE_LINK ${found_${folder}}/${folder} ${WEB_INCLUDE_DIR}/${folder} SYMBOLIC)
  endif()
endforeach()

# The data the game reads, packed into the page's data file as /data.
set(WEB_DATA_DIR ${CMAKE_BINARY_DIR}/web-data)
file(MAKE_DIRECTORY ${WEB_DATA_DIR}/fonts)
include(cmake/Fonts.cmake)
set(WEB_FONT_DIR ${CMAKE_BINARY_DIR}/web-fonts)
# stb_truetype reads no hinting: the browser's copies are cut without it.
baccarat_fonts(web_fonts ${WEB_FONT_DIR} UNHINTED)
# Only the faces the first frame and the start-up art draw with go in the data file: the bold
# face and the cards'. The others (the regular face and the Chinese faces) are files of their
# own beside the page, which the page fetches after the first frame, or with the wasm when the
# game starts in Chinese, and writes into /data/fonts.
set(WEB_EARLY_FONTS game.ttf card.ttf)
set(WEB_LATE_FONTS game-regular.ttf cjk.otf cjk-regular.otf)
set(web_font_copies)
set(web_early_font_files)
foreach(font ${WEB_EARLY_FONTS})
  list(APPEND web_font_copies COMMAND ${CMAKE_COMMAND} -E copy ${WEB_FONT_DIR}/${font} ${WEB_DATA_DIR}/fonts/${font})
  list(APPEND web_early_font_files ${WEB_DATA_DIR}/fonts/${font})
endforeach()
set(web_late_font_files)
foreach(font ${WEB_LATE_FONTS})
  list(APPEND web_font_copies COMMAND ${CMAKE_COMMAND} -E copy ${WEB_FONT_DIR}/${font} ${WEB_OUTPUT_DIR}/${font}
                              COMMAND ${CMAKE_COMMAND} -E rm -f ${WEB_DATA_DIR}/fonts/${font})
  list(APPEND web_late_font_files ${WEB_OUTPUT_DIR}/${font})
endforeach()
add_custom_command(OUTPUT ${web_early_font_files} ${web_late_font_files}
  ${web_font_copies}
  DEPENDS ${web_fonts_OUTPUTS}
  VERBATIM)
add_custom_target(web_font_files ALL DEPENDS ${web_early_font_files} ${web_late_font_files})
add_dependencies(web_font_files web_fonts)
file(GLOB_RECURSE web_documents CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
foreach(document ${web_documents})
  configure_file(${CMAKE_SOURCE_DIR}/data/${document} ${WEB_DATA_DIR}/${document} COPYONLY)
endforeach()

# The wasm is most of a first visit's bytes: the optimised build has no debug names and is
# linked smallest (-Oz below, the level of the link's optimiser and Asyncify's pass). It is
# compiled at -O2, not for size: -Os took a tenth off the wasm, but a drawn frame then cost
# half as long again and the start-up art took half as long again to paint; compiling only some
# libraries for size kept the slowness and little of the saving (most likely because the linker
# keeps one copy of each shared template, from whichever library it meets first).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(WEB_COMPILE_OPTIONS -fexceptions -Wno-deprecated-experimental-coroutine)
add_compile_options(${WEB_COMPILE_OPTIONS})
include_directories(BEFORE SYSTEM ${WEB_COMPAT_DIR} ${WEB_INCLUDE_DIR})

# Warnings stay errors in the web platform and its app; the rest is held to that by the
# desktop build's compiler, and this older clang has opinions of its own.
add_library(web_warnings INTERFACE)
target_compile_options(web_warnings INTERFACE -Wall -Wextra -Werror)
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra)

include(cmake/Sources.cmake)

# The header-only libraries are on the include path already; the browser runs one thread.
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# The preferences and the store's ledger in the browser's IndexedDB.
baccarat_library(engine_indexeddb engine/platform/indexeddb)
target_link_libraries(engine_indexeddb PUBLIC base PRIVATE nlohmann_json::nlohmann_json web_warnings)
set(BACCARAT_STORE_LIBRARY engine_indexeddb)

include(cmake/Layers.cmake)

target_compile_definitions(engine PUBLIC BACCARAT_SOURCE_DATA_DIR="/data" BACCARAT_BUILD_DATA_DIR="/data")

# The browser platform: canvas, input, audio, fonts and the main loop.
baccarat_library(engine_web engine/platform/web)
target_link_libraries(engine_web PUBLIC engine PRIVATE web_warnings)

add_executable(baccarat_web apps/baccarat-web/main.cpp)
set_target_properties(baccarat_web PROPERTIES OUTPUT_NAME baccarat SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${WEB_OUTPUT_DIR})
target_link_libraries(baccarat_web PRIVATE scenes engine_web web_warnings)
# The data file is packed at the link: it waits for the fonts and is packed again when they change.
add_dependencies(baccarat_web web_font_files)
set_target_properties(baccarat_web PROPERTIES LINK_DEPENDS "${web_early_font_files};${CMAKE_SOURCE_DIR}/cmake/WebNeverSuspends.txt")
set(WEB_EXPORTS _main _malloc _free _baccarat_start _baccarat_turn _baccarat_pointer _baccarat_back
    _baccarat_resize _baccarat_command _baccarat_pause _baccarat_tappable_at _baccarat_key _baccarat_storage_kept
    _baccarat_fullscreen _baccarat_fonts_arrived _baccarat_redraw_whole)
string(REPLACE ";" "," WEB_EXPORTS_LIST "${WEB_EXPORTS}")
target_link_options(baccarat_web PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # A save waits for the browser's database inside whatever game code asked for it.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072
  # Code that never waits for the page (drawing, painting the art, the fonts, synthesising the
  # sounds, reading and writing JSON) is left as compiled: smaller and faster.
  -sASYNCIFY_REMOVE=@${CMAKE_SOURCE_DIR}/cmake/WebNeverSuspends.txt
  -sEXPORTED_FUNCTIONS=${WEB_EXPORTS_LIST}
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  -sEXIT_RUNTIME=0
  # The link's optimiser at its smallest (the code is compiled at -O2, above).
  -Oz
  --preload-file ${WEB_DATA_DIR}@/data)

# The page and its service worker, manifest and icons beside the script, the files named by
# their content: made again whenever the script or a page file changes.
file(GLOB web_page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/web/page/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web-page.stamp
  COMMAND ${CMAKE_COMMAND} -E copy ${web_page} ${WEB_OUTPUT_DIR}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-finish.py ${WEB_OUTPUT_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-page.stamp
  DEPENDS ${web_page} ${CMAKE_SOURCE_DIR}/scripts/web-finish.py $<TARGET_FILE:baccarat_web> ${web_late_font_files}
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/web-page.stamp)
