# Helpers shared by the folders' CMakeLists.txt files.
#
# morvena_library(<name> [DEPS <targets...>] [DEFINITIONS <defs...>])
#   A static library made of every .cpp of the calling folder. Headers are
#   included by folder, as in #include "base/Exception.h".
function(morvena_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;DEFINITIONS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    set(scope PUBLIC)
    add_library(${name} STATIC ${sources} ${headers})
  else()
    set(scope INTERFACE)
    add_library(${name} INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} ${scope} ${ARG_DEPS})
  endif()
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} ${scope} ${ARG_DEFINITIONS})
  endif()
  set_property(GLOBAL APPEND PROPERTY MORVENA_LIBRARIES ${name})
endfunction()

# morvena_test(<folder> [DEPS <targets...>])
#   One GoogleTest executable per .cpp in tests/<folder>, named
#   test_<folder>_<file stem>, so that one test file that does not build does
#   not hold back the others. MORVENA_TEST_DATA points at tests/<folder>/data,
#   MORVENA_SOURCE_DIR at the repository root (for the shipped examples).
function(morvena_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(stem ${src} NAME_WE)
    set(exe test_${folder}_${stem})
    add_executable(${exe} ${src})
    target_link_libraries(${exe} PRIVATE ${folder} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    # Test code is compiled lightly: it runs briefly, and its compile time
    # dominates the build. The libraries under test keep full optimisation.
    target_compile_options(${exe} PRIVATE $<$<CONFIG:Release>:-O1>)
    target_compile_definitions(${exe} PRIVATE
      MORVENA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
      MORVENA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
