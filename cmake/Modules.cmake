# wb_module(<target> [DEPS targets...] [SOURCES_GLOB_RECURSE])
# One static library per module: every .cpp in the module's folder (and its
# sub-folders) is a source; the include root is the repository top, so
# headers are included as "platform/base/Event.h".
set(WB_WARNINGS -Wall -Wextra -Wpedantic)
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a unity file every .cpp counts as an included header, so GCC flags
  # file-local types used by file-local classes; that is fine here.
  list(APPEND WB_WARNINGS -Wno-subobject-linkage)
endif()

function(wb_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE ${WB_WARNINGS})
  if(WORKBENCH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(wb_module target)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${target} STATIC ${srcs})
  add_library(wb::${target} ALIAS ${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  wb_target_defaults(${target})
endfunction()

# wb_test(<name> SOURCES... DEPS...): a GoogleTest executable registered with CTest,
# one CTest entry per test case so `ctest -j` spreads them.
function(wb_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  # A missing source is a half-written test, not a reason to stop configuring everyone else.
  set(srcs)
  foreach(s ${T_SOURCES})
    if(IS_ABSOLUTE ${s})
      set(p ${s})
    else()
      set(p ${CMAKE_CURRENT_SOURCE_DIR}/${s})
    endif()
    if(EXISTS ${p})
      list(APPEND srcs ${p})
    else()
      message(WARNING "${name}: missing test source ${s}")
    endif()
  endforeach()
  if(NOT srcs)
    return()
  endif()
  foreach(d ${T_DEPS})
    if(NOT TARGET ${d})
      message(WARNING "${name}: dependency ${d} does not exist yet; test skipped")
      return()
    endif()
  endforeach()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  wb_target_defaults(${name})
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "WORKBENCH_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  target_compile_definitions(${name} PRIVATE WORKBENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             WORKBENCH_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

# Every folder under tests/ that mirrors a module holds *Test.cpp files; one
# executable per folder: tests/platform/base -> test_platform_base.
function(wb_test_dir dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${dir}")
  wb_test(${name} SOURCES ${srcs} DEPS ${T_DEPS})
endfunction()
