# The game's fonts, cut at build time to the characters it can show (scripts/subset-fonts.py):
# the three DejaVu faces and the Chinese faces of Noto Sans CJK, with Debian's fontTools.

find_program(BACCARAT_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
execute_process(COMMAND ${BACCARAT_FONT_PYTHON} -c "import fontTools.subset"
                RESULT_VARIABLE fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(fonttools_missing)
  message(FATAL_ERROR "The fonts are cut with Debian's python3-fonttools: apt-get install python3-fonttools")
endif()
set(BACCARAT_FONT_SOURCES
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
  /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
foreach(font ${BACCARAT_FONT_SOURCES})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: apt-get install fonts-dejavu-core fonts-noto-cjk")
  endif()
endforeach()
# The texts whose characters the fonts keep: every language's, and the few the code writes.
set(BACCARAT_FONT_TEXTS ${CMAKE_SOURCE_DIR}/data/localization.json ${CMAKE_SOURCE_DIR}/base/LocaleFormat.cpp)

# baccarat_fonts(TARGET DIR [UNHINTED]): a target that writes game.ttf, game-regular.ttf,
# card.ttf, cjk.otf and cjk-regular.otf into DIR; UNHINTED leaves out the hinting instructions,
# for a renderer that does not read them.
function(baccarat_fonts target dir)
  set(hinting)
  if("UNHINTED" IN_LIST ARGN)
    set(hinting --unhinted)
  endif()
  set(outputs ${dir}/game.ttf ${dir}/game-regular.ttf ${dir}/card.ttf ${dir}/cjk.otf ${dir}/cjk-regular.otf)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${BACCARAT_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/subset-fonts.py ${hinting} ${dir} ${BACCARAT_FONT_TEXTS}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/subset-fonts.py ${BACCARAT_FONT_TEXTS} ${BACCARAT_FONT_SOURCES}
    COMMENT "Cutting the fonts to the game's characters"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
  set(${target}_OUTPUTS ${outputs} PARENT_SCOPE)
endfunction()
