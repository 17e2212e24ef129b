# Run after a test program is linked (cmake -P): lists its tests and writes a
# CTest file with one test per suite, "AREA.SUITE", running
# "PROGRAM --gtest_filter=SUITE.*". One process per suite instead of one per
# test: starting an instrumented test program costs more than most tests.
#
# Variables: PROGRAM, AREA, OUTPUT, TIMEOUT.

execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()

# Suites are the lines that do not start with a blank: "Suite." or
# "Instance/Suite.  # TypeParam = ...".
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND content
      "add_test([==[${AREA}.${suite}]==] \"${PROGRAM}\" [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${AREA}.${suite}]==] PROPERTIES TIMEOUT ${TIMEOUT})\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${content}")
