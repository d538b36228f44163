# kestrel_layer(<name> DEPS <targets...>)
# One static library per source folder, built from every .cpp in it.
function(kestrel_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(kestrel_${name} STATIC ${sources})
    target_include_directories(kestrel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kestrel_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(kestrel_${name} INTERFACE)
    target_include_directories(kestrel_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kestrel_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kestrel_tests(<folder> DEPS <targets...>)
# One GoogleTest program per test folder (tests/<folder>), built from every .cpp in it.
function(kestrel_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe kestrel_${folder}_tests)
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} kestrel_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${exe} PRIVATE
    KESTREL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data"
    KESTREL_SHARED_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  gtest_discover_tests(${exe}
    TEST_PREFIX "${exe}."
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
