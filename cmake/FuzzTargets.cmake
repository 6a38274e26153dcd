# Every file named *Fuzz.cpp beside the code it exercises is a fuzz target. With MONOZERO_FUZZ
# (clang) it is linked with libFuzzer for real fuzzing runs; otherwise with a small main that
# replays its committed corpus, fuzz/corpus/<target name>/, as a test.
file(GLOB_RECURSE FUZZ_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/console/*Fuzz.cpp)

if(NOT MONOZERO_FUZZ)
  add_library(fuzz_replay_main STATIC ${PROJECT_SOURCE_DIR}/tools/fuzz_replay_main.cpp)
endif()

foreach(source IN LISTS FUZZ_SOURCES)
  get_filename_component(name ${source} NAME_WE)
  set(target ${name})
  add_executable(${target} ${source})
  set(backend_libraries)
  # A target beside a back end links that back end's library.
  get_filename_component(folder ${source} DIRECTORY)
  get_filename_component(folder_name ${folder} NAME)
  if(TARGET monozero_${folder_name})
    list(APPEND backend_libraries monozero_${folder_name})
  endif()
  target_link_libraries(${target} PRIVATE ${backend_libraries} monozero_core)
  if(MONOZERO_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${target} PRIVATE fuzz_replay_main)
    if(MONOZERO_TESTS)
      add_test(NAME fuzz_replay.${name}
               COMMAND ${target} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    endif()
  endif()
endforeach()
