# cmake -DSOURCE=<layer> -DOUT=<folder> -DCXX=<compiler> -P subproject_check.cmake: configures
# tests/packaging/subproject, a host with the layer as a subproject, with no GoogleTest and no
# Google Benchmark to be found, and checks that the build holds the layer's libraries only and
# that installing it installs nothing.
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/tests/packaging/subproject -B ${OUT} -G Ninja
          -DARPG_SOURCE_DIR=${SOURCE} -DCMAKE_CXX_COMPILER=${CXX}
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the host with the layer as a subproject did not configure:\n${output}")
endif()

execute_process(COMMAND ninja -C ${OUT} -t targets all RESULT_VARIABLE code
                OUTPUT_VARIABLE targets ERROR_VARIABLE targets)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "ninja could not list the targets:\n${targets}")
endif()
foreach(layer IN ITEMS runtime content engine script sim)
  if(NOT targets MATCHES "arpg_logic/libarpg_${layer}\\.a: ")
    message(FATAL_ERROR "the subproject build has no library arpg_${layer}")
  endif()
endforeach()
foreach(unwanted IN ITEMS arpg_tests arpg_cli apps/arpg/arpg arpg_bench _corpus _fuzz)
  if(targets MATCHES "[^ \n]*${unwanted}[^ \n]*: ")
    message(FATAL_ERROR "the subproject build holds ${CMAKE_MATCH_0} of the layer's own development")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${OUT} --prefix ${OUT}/prefix
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB_RECURSE installed ${OUT}/prefix/*)
if(NOT code EQUAL 0 OR installed)
  message(FATAL_ERROR "installing the host installed some of the layer:\n${output}${installed}")
endif()
