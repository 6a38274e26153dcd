# A fuzz target lives beside the code it exercises, as NAME.cpp, and is declared by that
# folder's CMakeLists.txt. With MONOZERO_FUZZ (clang) it is linked with libFuzzer for real fuzzing
# runs; otherwise with a small main that replays its committed corpus, fuzz/corpus/NAME/, as a
# test, so that every target builds and runs in ordinary builds too.
if(NOT MONOZERO_FUZZ)
  add_library(fuzz_replay_main STATIC ${PROJECT_SOURCE_DIR}/tools/fuzz_replay_main.cpp)
endif()

function(monozero_fuzz_target name)
  add_executable(${name} ${name}.cpp)
  # All in one folder of the build tree, whichever folder of the source they live in.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(MONOZERO_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${name} PRIVATE fuzz_replay_main)
    if(EMSCRIPTEN)
      target_link_options(${name} PRIVATE ${MONOZERO_NODE_PROGRAM_OPTIONS})  # reads the corpus
    endif()
    if(MONOZERO_TESTS)
      add_test(NAME fuzz_replay.${name} COMMAND ${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    endif()
  endif()
endfunction()
