# Helpers that keep each folder's CMake free of file lists: a folder's
# sources are its *.cpp files, a test folder's tests are its *_test.cpp files.

set(VELMORA_LIBRARIES "" CACHE INTERNAL "")

# velmora_library(name folder deps...): one static library per layout folder.
# A folder without sources yet yields an empty interface target so that
# dependants keep linking while the folder is being filled.
function(velmora_library name folder)
  file(GLOB _sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h
    ${CMAKE_SOURCE_DIR}/${folder}/*.qrc)
  list(FILTER _sources EXCLUDE REGEX "(_test\\.cpp|/main\\.cpp)$")
  set(_target velmora_${name})
  set(_has_cpp FALSE)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    add_library(${_target} STATIC ${_sources})
    target_include_directories(${_target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${_target} PUBLIC ${ARGN})
  else()
    add_library(${_target} INTERFACE)
    target_include_directories(${_target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${_target} INTERFACE ${ARGN})
  endif()
  set(VELMORA_LIBRARIES ${VELMORA_LIBRARIES} ${_target} CACHE INTERNAL "")
endfunction()

# velmora_player_library(target areas deps...): one static library from the
# sources of every player/<area> folder.
function(velmora_player_library target areas)
  set(_sources "")
  foreach(_area IN LISTS areas)
    file(GLOB _s CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/player/${_area}/*.cpp ${CMAKE_SOURCE_DIR}/player/${_area}/*.h
      ${CMAKE_SOURCE_DIR}/player/${_area}/*.qrc)
    list(APPEND _sources ${_s})
  endforeach()
  list(FILTER _sources EXCLUDE REGEX "(_test\\.cpp|/main\\.cpp)$")
  set(_cpp ${_sources})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(_cpp)
    add_library(${target} STATIC ${_sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
  set(VELMORA_LIBRARIES ${VELMORA_LIBRARIES} ${target} CACHE INTERNAL "")
endfunction()

# velmora_tests(folder deps...): one executable per *_test.cpp in the folder,
# run by CTest; its entry point (tests/main/, VELMORA_TEST_MAIN) makes windows
# offscreen and the audio sink silent, and for the player's tests assembles
# the player.
function(velmora_tests folder)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  foreach(_t IN LISTS _tests)
    get_filename_component(_n ${_t} NAME_WE)
    string(REPLACE "/" "_" _prefix ${folder})
    set(_exe test_${_prefix}_${_n})
    add_executable(${_exe} ${_t})
    set_target_properties(${_exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(NOT VELMORA_TEST_MAIN)
      set(VELMORA_TEST_MAIN velmora_testmain)
    endif()
    target_link_libraries(${_exe} PRIVATE ${VELMORA_TEST_MAIN} velmora_testsupport ${ARGN})
    gtest_discover_tests(${_exe}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "VELMORA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
      TIMEOUT 300)
  endforeach()
endfunction()
