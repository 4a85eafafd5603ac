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

# Precompiled headers are made once per group of targets that compile them
# alike, and reused by every target of the group (REUSE_FROM): the group is
# the kind of target (library or program: -fPIC or -fPIE), the sanitizer,
# under clang the symbol visibility (a target with CXX_VISIBILITY_PRESET
# hidden, set before this call, gets a header made with hidden visibility:
# clang refuses a header made with other visibility flags; GCC takes it, so
# its builds make no header more), whether Qt's widgets are included and
# whether GoogleTest is. Each group's
# header is made by a target of its own with an empty source, so that the
# targets of a group wait for nothing else. The compiler checks that a target
# may use the header (CMake passes -Winvalid-pch: a warning where it may not,
# and the headers are then parsed as text: slower, never wrong).
file(WRITE ${CMAKE_BINARY_DIR}/morvena_pch/pch_program.cpp "int main() { return 0; }\n")
file(WRITE ${CMAKE_BINARY_DIR}/morvena_pch/pch_library.cpp "// The objects of this library are never used.\n")

# morvena_pch_(<target> <files...> [TEST] [SANITIZER <asan|tsan>]): the
# common headers of a target; the Qt set only where one of \a files includes
# a Qt header.
function(morvena_pch_ target)
  if(NOT MORVENA_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "TEST" "SANITIZER" "" ${ARGN})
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
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(kind program)
  else()
    set(kind library)
  endif()
  set(donor morvena_pch_${kind})
  if(ARG_SANITIZER)
    string(APPEND donor _${ARG_SANITIZER})
  endif()
  set(visibility "")
  set(inlines_hidden OFF)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    get_target_property(inlines_hidden ${target} VISIBILITY_INLINES_HIDDEN)
  endif()
  if(visibility)
    string(APPEND donor _${visibility})
  endif()
  if(inlines_hidden)
    string(APPEND donor _inlines_hidden)
  endif()
  if(uses_qt)
    string(APPEND donor _qt)
  endif()
  if(ARG_TEST)
    string(APPEND donor _gtest)
  endif()
  if(NOT TARGET ${donor})
    if(kind STREQUAL "program")
      add_executable(${donor} ${CMAKE_BINARY_DIR}/morvena_pch/pch_program.cpp)
    else()
      add_library(${donor} STATIC ${CMAKE_BINARY_DIR}/morvena_pch/pch_library.cpp)
    endif()
    set_target_properties(${donor} PROPERTIES UNITY_BUILD OFF)
    if(visibility)
      set_target_properties(${donor} PROPERTIES CXX_VISIBILITY_PRESET ${visibility})
    endif()
    if(inlines_hidden)
      set_target_properties(${donor} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
    endif()
    if(uses_qt)
      find_package(Qt6 REQUIRED COMPONENTS Widgets)
      target_link_libraries(${donor} PRIVATE Qt6::Widgets)
    endif()
    if(ARG_TEST)
      target_link_libraries(${donor} PRIVATE GTest::gtest)
    endif()
    if(ARG_SANITIZER STREQUAL "asan")
      target_compile_options(${donor} PRIVATE ${MORVENA_ASAN_FLAGS})
      target_link_options(${donor} PRIVATE ${MORVENA_ASAN_FLAGS})
    elseif(ARG_SANITIZER STREQUAL "tsan")
      target_compile_options(${donor} PRIVATE ${MORVENA_TSAN_FLAGS})
      target_link_options(${donor} PRIVATE ${MORVENA_TSAN_FLAGS})
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# Unity builds: the sources of a target are compiled in batches of
# MORVENA_UNITY_BATCH as one translation unit each, which saves parsing the
# same headers again for every source. Sources that define a file-local name
# (static function, anonymous namespace, class or macro of a .cpp) that an
# earlier source of the target defines too are compiled on their own; they
# are found by cmake/unity_clashes.py with universal-ctags at configure time
# (reconfigure after adding such a name, or build with -DMORVENA_UNITY=OFF).
option(MORVENA_UNITY "Compile the sources of each target in batches (unity build)" ON)
set(MORVENA_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")
if(MORVENA_UNITY)
  find_package(Python3 COMPONENTS Interpreter)
  find_program(MORVENA_CTAGS NAMES ctags-universal universal-ctags ctags)
  set(ctags_version "")
  if(MORVENA_CTAGS)
    execute_process(COMMAND ${MORVENA_CTAGS} --version OUTPUT_VARIABLE ctags_version ERROR_QUIET)
  endif()
  if(NOT Python3_Interpreter_FOUND OR NOT ctags_version MATCHES "Universal Ctags")
    message(STATUS "Unity builds off: they need python3 and universal-ctags")
    set(MORVENA_UNITY OFF)
  endif()
endif()

# morvena_unity_(<target>): a unity build of \a target's .cpp sources. The
# sources that must stay out are found for all targets at once, at the end of
# the configuration (morvena_unity_clashes_).
function(morvena_unity_ target)
  if(NOT MORVENA_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(lines "")
  set(count 0)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$" AND NOT source MATCHES "^\\$<")
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      string(APPEND lines "${target} ${source}\n")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count LESS 2)
    return()
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY MORVENA_UNITY_SOURCES "${lines}")
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MORVENA_UNITY_BATCH})
endfunction()

# Sources compiled on their own for a reason the search does not see: a
# using-declaration or using-directive at file scope that makes a name of a
# later source of the batch ambiguous.
set(MORVENA_UNITY_ALONE
  post_processor/styling/TSeries3D_StyleDlg.cpp
  tests/substances/TarnelTest.cpp)

function(morvena_unity_clashes_)
  get_property(lines GLOBAL PROPERTY MORVENA_UNITY_SOURCES)
  if(NOT lines)
    return()
  endif()
  foreach(alone IN LISTS MORVENA_UNITY_ALONE)
    string(REGEX MATCHALL "[^ \n]+ ${CMAKE_SOURCE_DIR}/${alone}\n" uses "${lines}")
    foreach(use IN LISTS uses)
      string(REGEX MATCH "^[^ ]+" target "${use}")
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${alone} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endforeach()
  set(listing ${CMAKE_BINARY_DIR}/morvena_unity_sources.txt)
  file(WRITE ${listing} "${lines}")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity_clashes.py ${MORVENA_CTAGS} ${listing}
                  OUTPUT_VARIABLE clashes RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "The search for names that clash in unity builds failed: configure with -DMORVENA_UNITY=OFF")
  endif()
  string(REPLACE "\n" ";" clashes "${clashes}")
  foreach(clash IN LISTS clashes)
    if(clash MATCHES "^([^ ]+) (.+)$")
      set_source_files_properties(${CMAKE_MATCH_2} TARGET_DIRECTORY ${CMAKE_MATCH_1}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
if(MORVENA_UNITY)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL morvena_unity_clashes_)
endif()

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
    morvena_unity_(${name})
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

# Test files keep their fixtures in anonymous namespaces; compiled in a unity
# batch, GCC warns for every test of such a fixture that its class has a base
# of internal linkage (harmless: the batch is one translation unit).
set(MORVENA_TEST_WARNINGS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)

# morvena_test(<folder> [LIBRARY <target>] [DEPS <targets...>] [COST <n>]
#              [SUBFOLDERS <folders...>] [LABELS <labels...>])
#   One GoogleTest program of every .cpp in tests/<folder> (and in its
#   SUBFOLDERS, whose tests mirror the libraries of a folder split in parts),
#   named test_<folder>, linked with the library <folder> (or LIBRARY). CTest runs each test case as a process of its own, so the
#   cases stay independent of each other. MORVENA_TEST_DATA points at
#   tests/<folder>/data, MORVENA_SOURCE_DIR at the repository root (for the
#   shipped examples). COST orders long suites first in a parallel run;
#   LABELS are CTest labels of every test case (ctest -L <label>).
function(morvena_test folder)
  cmake_parse_arguments(ARG "" "COST;LIBRARY" "DEPS;SUBFOLDERS;LABELS" ${ARGN})
  if(NOT ARG_LIBRARY)
    set(ARG_LIBRARY ${folder})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS ARG_SUBFOLDERS)
    file(GLOB sub_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND sources ${sub_sources})
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBRARY} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test code is compiled lightly: it runs briefly, and its compile time
  # dominates the build. The libraries under test keep full optimisation.
  target_compile_options(${exe} PRIVATE $<$<CONFIG:Release>:-O1> ${MORVENA_TEST_WARNINGS})
  target_compile_definitions(${exe} PRIVATE
    MORVENA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    MORVENA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  morvena_pch_(${exe} ${sources} TEST)
  morvena_unity_(${exe})
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_COST)
    list(APPEND properties COST ${ARG_COST})
  endif()
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# morvena_qt_resources(<target> <name> <folder>)
#   Compiles <folder>/<name>.qrc (with every file of <folder>) into <target>
#   as Qt resources named <name>; the library initialises them
#   (Q_INIT_RESOURCE(<name>)), so that the linker keeps them.
function(morvena_qt_resources target name folder)
  find_package(Qt6 REQUIRED COMPONENTS Core)
  get_target_property(rcc Qt6::rcc IMPORTED_LOCATION)
  file(GLOB files CONFIGURE_DEPENDS ${folder}/*)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp
    COMMAND ${rcc} --name ${name} -o ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp ${folder}/${name}.qrc
    DEPENDS ${files}
    VERBATIM)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
endfunction()
