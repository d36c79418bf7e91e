# Runs the game on a copy of its bundle with the title screen's scene removed, and the inbox's
# scene, a font and a picture cut short, and expects exit status 2 with the message naming all
# four (a crash, another status or a window opening fails). The copy links to each file of the
# real bundle but the damaged ones.
#   cmake -DVELMORA=<program> -DRESOURCES=<resources folder> -DWORK=<scratch folder> -P DamagedBundle.cmake
file(REMOVE_RECURSE "${WORK}")
file(GLOB_RECURSE files RELATIVE "${RESOURCES}" "${RESOURCES}/*")
foreach(file IN LISTS files)
  get_filename_component(folder "${WORK}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(CREATE_LINK "${RESOURCES}/${file}" "${WORK}/${file}" SYMBOLIC)
endforeach()

set(removed storyboards/Main/MainMenuViewController.json)
file(REMOVE "${WORK}/${removed}")
# Cut to a third, in the order the check lists them.
set(cut fonts/RobotoCondensed-Bold.ttf images/BackgroundMenu.jpg storyboards/Game2/MessagesViewController.json)
foreach(file IN LISTS cut)
  file(SIZE "${RESOURCES}/${file}" size)
  math(EXPR third "${size} / 3")
  file(REMOVE "${WORK}/${file}")
  execute_process(COMMAND head -c ${third} "${RESOURCES}/${file}" OUTPUT_FILE "${WORK}/${file}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not cut ${file} short")
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env "VELMORA_RESOURCES=${WORK}" "${VELMORA}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "2")
  message(FATAL_ERROR "The game ended with '${status}', not 2:\n${err}")
endif()
list(JOIN cut " " cutNames)
foreach(expected "${WORK} is incomplete (missing: ${removed})"
    "is damaged (cut short or changed since the game was built: ${cutNames})." "Set VELMORA_RESOURCES")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The message does not say '${expected}':\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
