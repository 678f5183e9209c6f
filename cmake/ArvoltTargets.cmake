# Helpers that turn a folder of sources into a library, a program or a test program.

# Collects *.cpp under DIRS (recursively) and FLAT_DIRS (top level only), minus EXCLUDE_DIRS and EXCLUDE_FILES.
function(arvolt_collect_sources out)
  cmake_parse_arguments(ARG "" "" "DIRS;FLAT_DIRS;EXCLUDE_DIRS;EXCLUDE_FILES;FILES" ${ARGN})
  set(sources ${ARG_FILES})
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_FLAT_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE_FILES)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(arvolt_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;FLAT_DIRS;EXCLUDE_DIRS;EXCLUDE_FILES;DEPS" ${ARGN})
  arvolt_collect_sources(sources DIRS ${ARG_DIRS} FLAT_DIRS ${ARG_FLAT_DIRS}
    EXCLUDE_DIRS ${ARG_EXCLUDE_DIRS} EXCLUDE_FILES ${ARG_EXCLUDE_FILES})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

function(arvolt_program name)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;DEPS" ${ARGN})
  arvolt_collect_sources(sources DIRS ${ARG_DIRS} FILES ${ARG_FILES})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# A GoogleTest program whose tests CTest lists at test time with the given label.
function(arvolt_test_program name)
  cmake_parse_arguments(ARG "" "LABEL" "DIRS;FILES;EXCLUDE_DIRS;DEPS;MATCH;NOT_MATCH" ${ARGN})
  arvolt_collect_sources(sources DIRS ${ARG_DIRS} FILES ${ARG_FILES} EXCLUDE_DIRS ${ARG_EXCLUDE_DIRS})
  if(ARG_MATCH)
    list(FILTER sources INCLUDE REGEX "${ARG_MATCH}")
  endif()
  if(ARG_NOT_MATCH)
    list(FILTER sources EXCLUDE REGEX "${ARG_NOT_MATCH}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # GCC 12 reports false "maybe uninitialized" members inside <regex>, which several tests use.
  target_compile_options(${name} PRIVATE -Wno-maybe-uninitialized)
  target_compile_definitions(${name} PRIVATE
    ARVOLT_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    ARVOLT_TEST_ARTEFACTS="${CMAKE_BINARY_DIR}/artefacts"
    ARVOLT_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 300
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()
