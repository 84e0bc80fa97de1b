# The stand-in art (res/art: card faces and backs, skin bitmaps) drawn beside
# a program at build time by Debian's Python with Pillow.
#
#   tesk_add_art(<target>)
#
# The script rewrites only files whose bytes change; the stamp lists them.
set(TESK_ART_DIR ${CMAKE_CURRENT_LIST_DIR}/../res/art)
function(tesk_add_art target)
  file(GLOB art_sources CONFIGURE_DEPENDS ${TESK_ART_DIR}/*.py ${TESK_ART_DIR}/families/*.py)
  get_target_property(dir ${target} BINARY_DIR)
  set(stamp ${dir}/${target}_art.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND /usr/bin/python3 ${TESK_ART_DIR}/makeart.py ${dir} ${stamp}
    DEPENDS ${art_sources}
    COMMENT "Drawing the stand-in art beside ${target}")
  add_custom_target(${target}_art DEPENDS ${stamp})
  add_dependencies(${target} ${target}_art)
endfunction()
