# Configures the page's build in a scratch folder and builds a program there with no NODE_PATH
# in the environment, as `cmake --build FOLDER` from a plain shell does: every link runs emcc's
# JavaScript optimizer, which needs node to find acorn by itself. The configure step says
# nothing about the benchmarks, which the page's build never makes.
file(REMOVE_RECURSE ${SCRATCH})
set(plain_shell ${CMAKE_COMMAND} -E env --unset=NODE_PATH)
execute_process(COMMAND ${plain_shell} ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH}
                        -G ${GENERATOR} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
                        -DCMAKE_BUILD_TYPE=MinSizeRel -DMONOZERO_WEB=ON -DMONOZERO_TESTS=OFF
                RESULT_VARIABLE status OUTPUT_VARIABLE configure_output
                ERROR_VARIABLE configure_output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the page without NODE_PATH failed:\n${configure_output}")
endif()
if(configure_output MATCHES "[Bb]enchmark")
  message(FATAL_ERROR "the page's configure step speaks of benchmarks:\n${configure_output}")
endif()
execute_process(COMMAND ${plain_shell} ${CMAKE_COMMAND} --build ${SCRATCH} --target PrintFuzz
                RESULT_VARIABLE status OUTPUT_VARIABLE build_output ERROR_VARIABLE build_output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "linking without NODE_PATH failed:\n${build_output}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
