# The stand-in voices and tones (res/voices/makevoices.py: espeak-ng and
# sox) made beside a program at build time from lists of string literals.
#
#   tesk_add_voices(<target> [<kind>:]<pattern>=<list> ...)
#
# Each list's n-th literal becomes <pattern> % n, a "name", "text" line
# <pattern> % name, below the program folder; <kind> is the espeak-ng voice
# or "tone" (res/voices/README.md). The script rewrites only files whose
# bytes change.
set(TESK_VOICES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../res/voices/makevoices.py)
function(tesk_add_voices target)
  get_target_property(dir ${target} BINARY_DIR)
  set(stamp ${dir}/${target}_voices.stamp)
  set(lists)
  foreach(entry ${ARGN})
    string(REGEX REPLACE "^[^=]*=" "" list ${entry})
    list(APPEND lists ${list})
  endforeach()
  add_custom_command(OUTPUT ${stamp}
    COMMAND /usr/bin/python3 ${TESK_VOICES_SCRIPT} ${dir} ${stamp} ${ARGN}
    DEPENDS ${TESK_VOICES_SCRIPT} ${lists}
    COMMENT "Speaking the stand-in voices beside ${target}")
  add_custom_target(${target}_voices DEPENDS ${stamp})
  add_dependencies(${target} ${target}_voices)
endfunction()
