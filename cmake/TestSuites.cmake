# Script run after a test program is linked: lists its test suites and writes one ctest test per
# suite (ctest -R SuiteName picks a suite). Each test program is started once per suite rather
# than once per case: under the sanitizers a start costs about a second of processor time, which
# over some two thousand cases was more than half of the whole run.
#
#   cmake -D TEST_PROGRAM=path -D TEST_FILE=out.cmake -D TEST_DIR=dir -D TEST_TIMEOUT=s
#         -P TestSuites.cmake
execute_process(COMMAND "${TEST_PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${TEST_DIR}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  file(REMOVE "${TEST_FILE}")
  message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # Suites start in the first column ("Suite." or "Prefix/Suite.  # TypeParam = ..."); their
  # cases are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([=[${suite}]=] [==[${TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${TEST_DIR}]==] "
      "TIMEOUT ${TEST_TIMEOUT})\n")
  endif()
endforeach()
file(WRITE "${TEST_FILE}" "${script}")
