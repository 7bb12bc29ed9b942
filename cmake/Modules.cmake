# Helpers shared by every module's CMakeLists.txt.

function(robot_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(ROBOT_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
  # g++ 12 at -O3 reports -Wrestrict inside std::string's operator+ where nothing overlaps (a known false
  # positive of that compiler); the check stays on in every other build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
endfunction()

# robot_engine_module(<name> SOURCES ... DEPENDS ...)
# Defines the library engine_<name> (alias Engine::<name>). Headers are included as "engine/<name>/X.h".
function(robot_engine_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(engine_${name} ${ARG_SOURCES})
  add_library(Engine::${name} ALIAS engine_${name})
  target_include_directories(engine_${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(engine_${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  robot_warnings(engine_${name})
endfunction()

# Every CTest test ends within a time limit, so a fault that stops a run from ending fails the suite instead of
# hanging it. A test that needs longer names its own TIMEOUT; the rest get this one.
set(ROBOT_TEST_TIMEOUT 120 CACHE STRING "Seconds a test may run unless it names its own TIMEOUT")

# robot_default_test_timeouts()
# Called once in a folder that adds tests with add_test: at the end of that folder, every test added there that
# names no TIMEOUT gets ROBOT_TEST_TIMEOUT.
function(robot_default_test_timeouts)
  cmake_language(DEFER CALL _robot_apply_default_test_timeouts)
endfunction()

function(_robot_apply_default_test_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${ROBOT_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()

# robot_test(<name> SOURCES ... DEPENDS ... [TIMEOUT <seconds>])
# A GoogleTest executable registered with CTest, one test per case, each with TIMEOUT (ROBOT_TEST_TIMEOUT
# unless given).
function(robot_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${ROBOT_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  robot_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# robot_game_subsystem(<name> DEPENDS <libraries>... [PRIVATE_DEPENDS ...] [SOLO_TESTS <file>...])
# One subsystem of the game, one line in game/CMakeLists.txt:
# - the library game_<name> (alias Game::<name>) from every .cpp under game/<name>/, headers included as
#   "game/<name>/X.h", part of Game::game (the whole game, which GameTypes.cpp registers);
# - with tests, the program game_<name>_tests from every *Test.cpp under tests/game/<name>/, linked to the
#   game and the test harness (tests/support), with ROBOT_SOURCE_DIR defined; each SOLO_TESTS file (relative
#   to tests/game/<name>/) is a program of its own instead, for tests of state that lives for the process.
function(robot_game_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;SOLO_TESTS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/game/${name}/*.cpp")
  add_library(game_${name} ${sources})
  add_library(Game::${name} ALIAS game_${name})
  target_include_directories(game_${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(game_${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  robot_warnings(game_${name})
  target_link_libraries(game PUBLIC game_${name})

  if(NOT ROBOT_BUILD_TESTS)
    return()
  endif()
  set(test_dir "${PROJECT_SOURCE_DIR}/tests/game/${name}")
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${test_dir}/*Test.cpp")
  foreach(solo IN LISTS ARG_SOLO_TESTS)
    list(REMOVE_ITEM tests "${test_dir}/${solo}")
    get_filename_component(solo_name "${solo}" NAME_WE)
    robot_test(game_${name}_${solo_name} SOURCES "${test_dir}/${solo}" DEPENDS game_harness)
    target_compile_definitions(game_${name}_${solo_name} PRIVATE ROBOT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endforeach()
  if(tests)
    robot_test(game_${name}_tests SOURCES ${tests} DEPENDS game_harness)
    target_compile_definitions(game_${name}_tests PRIVATE ROBOT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endfunction()
