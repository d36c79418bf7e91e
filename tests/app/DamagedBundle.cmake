# Runs the game on a copy of its bundle with the title screen's scene removed and the inbox's
# cut short, and expects exit status 2 with the message naming both (a crash or another
# status fails).
#   cmake -DVELMORA=<program> -DRESOURCES=<resources folder> -DWORK=<scratch folder> -P DamagedBundle.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${RESOURCES}/storyboards" "${RESOURCES}/en.lproj" "${RESOURCES}/Names.zip" "${RESOURCES}/assets.txt"
  DESTINATION "${WORK}")
foreach(folder images sounds fonts)
  file(CREATE_LINK "${RESOURCES}/${folder}" "${WORK}/${folder}" SYMBOLIC)
endforeach()

set(removed storyboards/Main/MainMenuViewController.json)
set(cut storyboards/Game2/MessagesViewController.json)
file(REMOVE "${WORK}/${removed}")
file(READ "${WORK}/${cut}" head LIMIT 200)
file(WRITE "${WORK}/${cut}" "${head}")

execute_process(COMMAND "${CMAKE_COMMAND}" -E env "VELMORA_RESOURCES=${WORK}" "${VELMORA}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "2")
  message(FATAL_ERROR "The game ended with '${status}', not 2:\n${err}")
endif()
foreach(expected "${WORK} is incomplete (missing: ${removed})" "changed since the game was built: ${cut}"
    "Set VELMORA_RESOURCES")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The message does not say '${expected}':\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
