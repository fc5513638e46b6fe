# One folder = one library of its *.cc files, a test executable of its
# *_test.cc files, and optionally a thin program (main.cc).
#
#   tivro_module(NAME <lib> [PROGRAM <exe>] [DEPS <libs>...] [TEST_DEPS <libs>...])
#
# Files are globbed so that adding a source file needs no edit here;
# *_fuzz.cc and *_bench.cc are left to the folder's own CMakeLists.
function(tivro_module)
  cmake_parse_arguments(M "" "NAME;PROGRAM" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  list(FILTER srcs EXCLUDE REGEX "(_test|_fuzz|_bench|/main)\\.cc$")
  add_library(${M_NAME} STATIC ${srcs})
  target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  if(M_PROGRAM)
    add_executable(${M_PROGRAM} ${CMAKE_CURRENT_SOURCE_DIR}/main.cc)
    target_link_libraries(${M_PROGRAM} PRIVATE ${M_NAME})
    install(TARGETS ${M_PROGRAM} RUNTIME DESTINATION bin)
  endif()
  if(tests)
    add_executable(${M_NAME}_test ${tests})
    target_link_libraries(${M_NAME}_test PRIVATE ${M_NAME} ${M_TEST_DEPS} tivro_testing GTest::gtest GTest::gtest_main)
    set_target_properties(${M_NAME}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${M_NAME}_test
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
