# Configures and builds the game in a scratch folder as if GoogleTest were not installed: the
# configure step must say in one line that its test programs are left out, and the program must
# build and answer.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH} -G ${GENERATOR}
                        -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                        -DMONOZERO_WINDOW=OFF -DMONOZERO_BENCHMARKS=OFF
                RESULT_VARIABLE status OUTPUT_VARIABLE configure_output ERROR_VARIABLE configure_errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring without GoogleTest failed:\n${configure_output}${configure_errors}")
endif()
string(REGEX MATCHALL "[^\n]*GoogleTest[^\n]*" notes "${configure_output}")
list(LENGTH notes note_count)
if(NOT note_count EQUAL 1)
  message(FATAL_ERROR "expected one line about GoogleTest, got ${note_count}:\n${configure_output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH} --target monozero
                RESULT_VARIABLE status OUTPUT_VARIABLE build_output ERROR_VARIABLE build_output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building without GoogleTest failed:\n${build_output}")
endif()
execute_process(COMMAND ${SCRATCH}/app/monozero --version
                RESULT_VARIABLE status OUTPUT_VARIABLE version)
if(NOT status EQUAL 0 OR NOT version MATCHES "^monozero ")
  message(FATAL_ERROR "the program built without GoogleTest does not answer: ${status} ${version}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
