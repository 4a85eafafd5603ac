# Helpers shared by the folders' CMakeLists.txt files.

# Headers precompiled once per target: the standard library's, Qt's widgets
# for targets whose sources use Qt, and GoogleTest for test programs. Parsing
# these dominates the compile time of most sources.
set(MORVENA_PCH_STD
  <algorithm> <array> <cmath> <cstdint> <cstring> <fstream> <functional> <iomanip> <limits>
  <map> <memory> <ostream> <set> <sstream> <stdexcept> <string> <utility> <vector>)
set(MORVENA_PCH_QT
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QImage> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPixmap> <QPushButton>
  <QString> <QTimer> <QVBoxLayout> <QWidget>)
option(MORVENA_PCH "Precompile the common headers of each target" ON)

# morvena_pch_(<target> <files...> [TEST]): precompile the common headers of a
# target; the Qt set only where one of \a files includes a Qt header.
function(morvena_pch_ target)
  if(NOT MORVENA_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  set(headers ${MORVENA_PCH_STD})
  set(uses_qt OFF)
  foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
    file(STRINGS ${file} qt_includes REGEX "^#include <Q[A-Za-z]+>" LIMIT_COUNT 1)
    if(qt_includes)
      set(uses_qt ON)
      break()
    endif()
  endforeach()
  if(uses_qt)
    list(APPEND headers ${MORVENA_PCH_QT})
  endif()
  if(ARG_TEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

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
    morvena_pch_(${name} ${sources} ${headers})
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

# morvena_test(<folder> [LIBRARY <target>] [DEPS <targets...>] [COST <n>])
#   One GoogleTest program of every .cpp in tests/<folder>, named
#   test_<folder>, linked with the library <folder> (or LIBRARY). CTest runs each test case as a process of its own, so the
#   cases stay independent of each other. MORVENA_TEST_DATA points at
#   tests/<folder>/data, MORVENA_SOURCE_DIR at the repository root (for the
#   shipped examples). COST orders long suites first in a parallel run.
function(morvena_test folder)
  cmake_parse_arguments(ARG "" "COST;LIBRARY" "DEPS" ${ARGN})
  if(NOT ARG_LIBRARY)
    set(ARG_LIBRARY ${folder})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBRARY} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test code is compiled lightly: it runs briefly, and its compile time
  # dominates the build. The libraries under test keep full optimisation.
  target_compile_options(${exe} PRIVATE $<$<CONFIG:Release>:-O1>)
  target_compile_definitions(${exe} PRIVATE
    MORVENA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    MORVENA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  morvena_pch_(${exe} ${sources} TEST)
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_COST)
    list(APPEND properties COST ${ARG_COST})
  endif()
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
