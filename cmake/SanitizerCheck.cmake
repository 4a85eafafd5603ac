# Sanitizer builds of tests.
#
# Sets the cached MORVENA_HAVE_ASAN when the compiler builds and links with
# AddressSanitizer and UndefinedBehaviorSanitizer, and MORVENA_ASAN_FLAGS, the
# flags of such a build. The sanitizer builds compile a library's sources a
# second time; they are optimised lightly (-O1), which keeps that second
# compilation cheap and the reports precise.
include_guard(GLOBAL)
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=address,undefined")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=address,undefined")
check_cxx_source_compiles("int main() { return 0; }" MORVENA_HAVE_ASAN)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)

# (GCC 12 reports false "may be used uninitialized" warnings inside std::regex at -O1.)
# The flags are cache entries: the guard above runs this file once, for the
# first folder that includes it, and a plain variable would be seen in that
# folder only (the sanitizer programs of every other folder would be built
# without their sanitizers).
set(MORVENA_ASAN_FLAGS -O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    -Wno-maybe-uninitialized CACHE INTERNAL "flags of the AddressSanitizer builds")

# morvena_asan_test(<name> SOURCES <files...> [LIBS <targets...>]
#                   [DEFINITIONS <defs...>] [ENVIRONMENT <text>] [TIMEOUT <s>])
#   One test executable built with AddressSanitizer and UBSan from the given
#   library and test sources; its tests carry the prefix "asan." and the
#   ctest label "asan". Leak detection is off: it needs ptrace, which
#   containers often deny.
function(morvena_asan_test name)
  morvena_sanitizer_test_(asan "${MORVENA_ASAN_FLAGS}" "ASAN_OPTIONS=detect_leaks=0" ${name} ${ARGN})
endfunction()

# The common body: one executable built with \a flags, tests prefixed and
# labelled \a label, run with the sanitizer's \a options.
function(morvena_sanitizer_test_ label flags options name)
  cmake_parse_arguments(ARG "" "ENVIRONMENT;TIMEOUT" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  morvena_pch_(${name} ${ARG_SOURCES} TEST SANITIZER ${label})
  morvena_unity_(${name})
  target_compile_options(${name} PRIVATE ${flags} ${MORVENA_TEST_WARNINGS})
  target_link_options(${name} PRIVATE ${flags})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # MORVENA_SANITIZER_ASAN or _TSAN: lets a test check that its program
  # was built with the sanitizer it is named after
  string(TOUPPER ${label} upper_label)
  target_compile_definitions(${name} PRIVATE
    MORVENA_SANITIZER_${upper_label}
    MORVENA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    MORVENA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ${ARG_DEFINITIONS})
  set(environment "${options}")
  if(ARG_ENVIRONMENT)
    set(environment "${environment};${ARG_ENVIRONMENT}")
  endif()
  set(properties LABELS ${label} ENVIRONMENT "${environment}")
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${label}." PROPERTIES ${properties})
endfunction()

# ThreadSanitizer: MORVENA_HAVE_TSAN and MORVENA_TSAN_FLAGS, as above.
set(CMAKE_REQUIRED_FLAGS "-fsanitize=thread")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=thread")
check_cxx_source_compiles("int main() { return 0; }" MORVENA_HAVE_TSAN)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
set(MORVENA_TSAN_FLAGS -O1 -fsanitize=thread -fno-omit-frame-pointer -Wno-maybe-uninitialized
    CACHE INTERNAL "flags of the ThreadSanitizer builds")

# morvena_tsan_test(<name> SOURCES <files...> [LIBS <targets...>]
#                   [DEFINITIONS <defs...>] [ENVIRONMENT <text>] [TIMEOUT <s>])
#   As morvena_asan_test, built with ThreadSanitizer: tests carry the prefix
#   "tsan." and the ctest label "tsan"; a reported race fails the test.
function(morvena_tsan_test name)
  morvena_sanitizer_test_(tsan "${MORVENA_TSAN_FLAGS}" "TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1"
    ${name} ${ARGN})
endfunction()

# morvena_sanitized_library(<asan|tsan> <library folder> [LIBS <targets...>])
#   The sources of a library folder compiled once with a sanitizer, as the
#   static library <asan|tsan>_<folder with / as _>, for every sanitizer test
#   program that needs them. Made on the first call; later calls only return
#   its name in MORVENA_SANITIZED_LIBRARY.
function(morvena_sanitized_library kind folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  string(REPLACE "/" "_" stem ${folder})
  set(name ${kind}_${stem})
  if(NOT TARGET ${name})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    if(kind STREQUAL "tsan")
      set(flags ${MORVENA_TSAN_FLAGS})
    else()
      set(flags ${MORVENA_ASAN_FLAGS})
    endif()
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${flags})
    target_link_options(${name} INTERFACE ${flags})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    morvena_pch_(${name} ${sources} SANITIZER ${kind})
    morvena_unity_(${name})
  endif()
  set(MORVENA_SANITIZED_LIBRARY ${name} PARENT_SCOPE)
endfunction()
