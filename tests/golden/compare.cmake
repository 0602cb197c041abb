# Runs arpg with ARGS and compares its stdout byte for byte with the GOLDEN file; UPDATE names
# the script that rewrites it (tests/golden/update unless given).
if(NOT UPDATE)
  set(UPDATE tests/golden/update)
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
get_filename_component(name "${GOLDEN}" NAME)
set(actual "${OUT_DIR}/${name}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND "${ARPG}" ${args} OUTPUT_FILE "${actual}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "arpg ${ARGS} exited with ${rc}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${GOLDEN}" "${actual}"
                RESULT_VARIABLE differs)
if(differs)
  find_program(DIFF diff)
  if(DIFF)
    execute_process(COMMAND "${DIFF}" -u "${GOLDEN}" "${actual}")
  endif()
  message(FATAL_ERROR "arpg ${ARGS} no longer prints ${GOLDEN} (now in ${actual}); if the change "
                      "is meant, ${UPDATE} rewrites it")
endif()
