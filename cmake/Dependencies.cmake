# Third-party libraries, all from Debian's archive (see scripts/bootstrap).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

# Recast/Detour ship no CMake package on Debian: wrap the libraries in one imported target.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
if(NOT TARGET Recast::Recast)
  add_library(Recast::Recast INTERFACE IMPORTED)
  target_include_directories(Recast::Recast SYSTEM INTERFACE "${RECAST_INCLUDE_DIR}")
  target_link_libraries(Recast::Recast INTERFACE
    "${RECAST_DetourCrowd_LIBRARY}" "${RECAST_Detour_LIBRARY}" "${RECAST_Recast_LIBRARY}")
endif()

if(ROBOT_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_package(rapidcheck REQUIRED)
endif()
if(ROBOT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
