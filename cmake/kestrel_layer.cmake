# kestrel_layer(<name> DEPS <targets...>)
# One static library per source folder, built from every .cpp in it.
function(kestrel_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  kestrel_layer_record(${name} DEPS ${ARG_DEPS})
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

# kestrel_layer_record(<name> DEPS <targets...> [FILES <paths...>])
# Notes a layer, in the order the layers are added, and the layers it links (kestrel_<x> as x, Qt's
# targets as "Qt") for the layer check. kestrel_layer calls it; a folder that builds its library
# itself calls it with what it links. A library built from some files of another layer's folder
# names them (paths under src/) in FILES: they belong to it, not to the folder's layer.
function(kestrel_layer_record name)
  cmake_parse_arguments(ARG "" "" "DEPS;FILES" ${ARGN})
  set(deps)
  foreach(target ${ARG_DEPS})
    if(target MATCHES "^kestrel_(.+)$")
      list(APPEND deps ${CMAKE_MATCH_1})
    elseif(target MATCHES "^Qt6::")
      list(APPEND deps Qt)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES deps)
  set_property(GLOBAL APPEND PROPERTY KESTREL_LAYERS ${name})
  set_property(GLOBAL PROPERTY KESTREL_LAYER_DEPS_${name} "${deps}")
  set_property(GLOBAL PROPERTY KESTREL_LAYER_FILES_${name} "${ARG_FILES}")
endfunction()

# kestrel_json_strings(<out> <strings...>): the strings quoted and joined by ", ".
function(kestrel_json_strings out)
  set(quoted)
  foreach(s ${ARGN})
    list(APPEND quoted "\"${s}\"")
  endforeach()
  list(JOIN quoted ", " quoted)
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

# kestrel_write_layer_list(<file>)
# Writes the recorded layers, lowest first, as JSON: [{"name": "base", "deps": []}, ...], with
# "files" for a layer recorded with FILES.
function(kestrel_write_layer_list file)
  get_property(layers GLOBAL PROPERTY KESTREL_LAYERS)
  set(entries)
  foreach(layer ${layers})
    get_property(deps GLOBAL PROPERTY KESTREL_LAYER_DEPS_${layer})
    get_property(files GLOBAL PROPERTY KESTREL_LAYER_FILES_${layer})
    kestrel_json_strings(quoted ${deps})
    set(entry "{\"name\": \"${layer}\", \"deps\": [${quoted}]")
    if(files)
      kestrel_json_strings(quoted ${files})
      string(APPEND entry ", \"files\": [${quoted}]")
    endif()
    list(APPEND entries "${entry}}")
  endforeach()
  list(JOIN entries ",\n " body)
  file(WRITE ${file} "[${body}]\n")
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
