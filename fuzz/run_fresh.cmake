# Runs the fuzzer with a scratch corpus emptied first, so that a short run
# always starts from the seeds and the regression inputs alone and the
# scratch folder does not grow from one test run to the next.
# cmake -DSCRATCH=dir -P run_fresh.cmake -- command...
set(command)
set(after_separator OFF)
foreach(i RANGE ${CMAKE_ARGC})
  if(after_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(after_separator ON)
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${command} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzzer ended with ${result}")
endif()
