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
endfunction()

# folians_tests(name LIBS libs...): one test program per subsystem from tests/<name>/*.cpp.
function(folians_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} folians_testsupport
                        GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    FOLIANS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    FOLIANS_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  # A test that hangs fails after 15 minutes instead of holding the whole run.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       PROPERTIES TIMEOUT 900)
endfunction()
