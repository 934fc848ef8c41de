# folians_library(name DEPENDS deps...): the static library folians_<name> built from
# every source under src/<name>/. Headers are included as "<name>/File.h".
function(folians_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  if(NOT sources)
    # A subsystem with headers only so far still gets a library to link against.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(folians_${name} STATIC ${sources})
  target_include_directories(folians_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(folians_${name} PUBLIC ${ARG_DEPENDS})
  # In a unity build the libraries put 16 files in a unit instead of 8: their headers are read and
  # their templates instantiated half as often, which takes a tenth (sanitizers) to a fifth
  # (ThreadSanitizer) less processor time. The tests keep 8 a unit. Whatever the batches, no two
  # files of a target may define the same name: the unity_names test checks it.
  set_target_properties(folians_${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# folians_tests(name LIBS libs...): one test program per subsystem from tests/<name>/*.cpp, linked
# with libs (the subsystem's library and the test support of its layer).
function(folians_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock
                        GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    FOLIANS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    FOLIANS_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  # The tests' own code is compiled without optimisation and with its common headers
  # precompiled, which halves its compile time; the code under test keeps the build's flags.
  target_compile_options(test_${name} PRIVATE -O0)
  # Programs that take the toolkit's compile flags (FOLIANS_TESTS_WITH_TOOLKIT: -pthread) cannot
  # use the shared one and make their own.
  if(TARGET folians_test_pch AND NOT name IN_LIST FOLIANS_TESTS_WITH_TOOLKIT)
    target_precompile_headers(test_${name} REUSE_FROM folians_test_pch)
  else()
    target_precompile_headers(test_${name} PRIVATE ${FOLIANS_TEST_PCH_HEADERS})
  endif()
  # A test that hangs fails after 15 minutes instead of holding the whole run.
  if(FOLIANS_TESTS_BY_CASE)
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         PROPERTIES TIMEOUT 900)
  else()
    set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_suites.cmake)
    add_custom_command(TARGET test_${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -D TEST_PROGRAM=$<TARGET_FILE:test_${name}>
              -D TEST_FILE=${suites_file} -D TEST_DIR=${PROJECT_SOURCE_DIR} -D TEST_TIMEOUT=900
              -P ${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake
      BYPRODUCTS ${suites_file}
      VERBATIM)
    # Until the program is built there is nothing to list: one test says so.
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_include.cmake)
    file(WRITE ${include_file}
         "if(EXISTS [==[${suites_file}]==])\n  include([==[${suites_file}]==])\n"
         "else()\n  add_test(test_${name}_NOT_BUILT test_${name}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
  endif()
endfunction()
