# Source lists come from the folders, so adding a file needs no edit here.

set(BACCARAT_EMPTY_SOURCE ${CMAKE_CURRENT_LIST_DIR}/empty.cpp)

# baccarat_library(NAME DIR...): a static library of every .cpp under the folders.
function(baccarat_library name)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${BACCARAT_EMPTY_SOURCE})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE project_warnings)
endfunction()

# One test executable per folder under tests/, each test found by CTest.
function(baccarat_tests)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(leaf ${dir} NAME)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    set(target tests_${leaf})
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    # Each folder links its own layer and those below (cmake/Layers.cmake), so a test of a
    # layer that reaches upwards fails to link; all but the plain-code layers also link the
    # desktop platform, which the tests use to draw and to measure text.
    if(NOT DEFINED BACCARAT_TEST_LAYER_${leaf})
      message(FATAL_ERROR "tests/${leaf} has no layer: name it in cmake/Layers.cmake")
    endif()
    set(links ${BACCARAT_TEST_LAYER_${leaf}})
    if(NOT leaf STREQUAL "rules" AND NOT leaf STREQUAL "base")
      list(APPEND links engine_sdl)
    endif()
    target_link_libraries(${target} PRIVATE ${links} GTest::gtest GTest::gmock GTest::gtest_main project_warnings)
    target_compile_definitions(${target} PRIVATE
      BACCARAT_SIM_PATH="$<TARGET_FILE:baccarat-sim>"
      BACCARAT_GAME_PATH="$<TARGET_FILE:baccarat>"
      BACCARAT_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}/tests")
    add_dependencies(${target} baccarat-sim baccarat)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endforeach()
endfunction()

# One benchmark executable per file under bench/.
function(baccarat_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(source ${sources})
    get_filename_component(leaf ${source} NAME_WE)
    add_executable(bench_${leaf} ${source})
    target_link_libraries(bench_${leaf} PRIVATE scenes engine_sdl benchmark::benchmark benchmark::benchmark_main)
  endforeach()
  target_include_directories(bench_RulesBench PRIVATE ${CMAKE_SOURCE_DIR}/bench/plain)
  # The simulator's yardstick as a process of its own, built from nothing of the game.
  add_executable(plain-simulation ${CMAKE_SOURCE_DIR}/bench/plain/main.cpp)
  target_link_libraries(plain-simulation PRIVATE project_warnings)
  # The memory's floor (scripts/measure-memory.sh): a bare SDL window, built from nothing of the game.
  add_executable(bare-window ${CMAKE_SOURCE_DIR}/bench/floor/main.cpp)
  target_link_libraries(bare-window PRIVATE project_warnings PkgConfig::SDL2)
endfunction()
