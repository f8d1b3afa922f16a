# kg_layer_library(NAME DIR...): a static library of every .cpp under DIRs.
function(kg_layer_library name)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
endfunction()

# kg_test(AREA LABELS l1 l2 ...): one test executable per area, built from
# every .cpp in tests/AREA, each GoogleTest case a ctest entry.
function(kg_test area)
  cmake_parse_arguments(ARG "" "" "LABELS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target test_${area})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE kg_game kg_testsupport GTest::gtest GTest::gmock ${ARG_LIBS})
  target_compile_options(${target} PRIVATE ${KG_WARNINGS})
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "KANAGRID_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_MODE PRE_TEST)
  # Labels are set after discovery: gtest_discover_tests would split a list
  # of several labels into separate properties.
  set(label_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${label_file}
    "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
endfunction()
