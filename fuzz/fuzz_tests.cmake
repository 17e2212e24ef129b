# The fuzzing part of the test run: built as a project of its own with clang
# when clang and libFuzzer are there, skipped with a note otherwise.

find_program(ZANTO_FUZZ_CXX NAMES clang++ clang++-19 clang++-16 clang++-15 clang++-14)
# Probed until it works, so that installing clang later needs no fresh build folder.
if(ZANTO_FUZZ_CXX AND NOT ZANTO_FUZZ_WORKS)
  set(probe ${CMAKE_CURRENT_BINARY_DIR}/probe.cpp)
  file(WRITE ${probe}
       "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) {\n"
       "  return 0;\n}\n")
  execute_process(
    COMMAND ${ZANTO_FUZZ_CXX} -fsanitize=fuzzer,address,undefined ${probe} -o
            ${CMAKE_CURRENT_BINARY_DIR}/probe
    RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(ZANTO_FUZZ_WORKS ON CACHE INTERNAL "clang links libFuzzer with the sanitizers")
  else()
    set(ZANTO_FUZZ_WORKS OFF CACHE INTERNAL "clang links libFuzzer with the sanitizers")
  endif()
endif()
if(NOT ZANTO_FUZZ_WORKS)
  message(STATUS "Fuzzing: no clang++ with libFuzzer; the fuzz tests are left out")
  return()
endif()

include(ExternalProject)
set(FUZZ_BUILD ${CMAKE_CURRENT_BINARY_DIR}/build)
ExternalProject_Add(
  zanto_fuzz_project
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
  BINARY_DIR ${FUZZ_BUILD}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ZANTO_FUZZ_CXX}
             -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
  INSTALL_COMMAND ""
  # The sources live outside the step's view: let the inner build decide.
  BUILD_ALWAYS ON)

set(REGRESSION ${CMAKE_CURRENT_SOURCE_DIR}/regression)
set(SCRATCH ${CMAKE_CURRENT_BINARY_DIR}/corpus)
foreach(target receiving_path global_view heard_message parameter_messages configuration_file
               command_line replay_logs tell_message)
  set(run ${CMAKE_COMMAND} -E env ZANTO_FUZZ_TARGET=${target} ${FUZZ_BUILD}/zanto_fuzz
          -close_fd_mask=3 -timeout=10 -rss_limit_mb=2048
          -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${target}-)
  # Every input of the regression corpus once, then nothing more.
  add_test(NAME fuzz_replay_${target} COMMAND ${run} -runs=0 ${REGRESSION}/${target})
  # A short bounded search from the seeds and the regression inputs.
  add_test(NAME fuzz_run_${target}
           COMMAND ${CMAKE_COMMAND} -DSCRATCH=${SCRATCH}/${target} -P
                   ${CMAKE_CURRENT_SOURCE_DIR}/run_fresh.cmake -- ${run} -max_total_time=3
                   ${SCRATCH}/${target} ${FUZZ_BUILD}/seeds/${target} ${REGRESSION}/${target})
  set_tests_properties(fuzz_replay_${target} fuzz_run_${target} PROPERTIES TIMEOUT 120)
endforeach()
