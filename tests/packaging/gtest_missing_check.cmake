# cmake -DSOURCE=<layer> -DOUT=<folder> -DCXX=<compiler> -P gtest_missing_check.cmake: on a
# machine without GoogleTest, configuring the layer with its tests fails with a line that says so
# and names the Debian package.
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${OUT} -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
          -DARPG_TESTS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${OUT})
if(code EQUAL 0)
  message(FATAL_ERROR "the layer's tests configured without GoogleTest:\n${output}")
endif()
# CMake folds a long message over lines.
string(REGEX REPLACE "[ \n]+" " " flat "${output}")
if(NOT flat MATCHES "the tests need GoogleTest, which is not found \\(on Debian 12: apt-get install libgtest-dev libgmock-dev\\)")
  message(FATAL_ERROR "the failure does not name GoogleTest:\n${output}")
endif()
