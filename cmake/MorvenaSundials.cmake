# SUNDIALS for the solver. Debian's binary package of SUNDIALS is compiled without optimisation,
# and CVODE's vector and band-solver loops are a large share of the solver's time. Where
# scripts/install-deps has unpacked SUNDIALS' Debian source package into .deps/sundials-src, the
# modules the solver uses (CVODE, the serial vector, band and KLU linear solvers and their
# matrices, with SUNDIALS' core) are built from it as static libraries at -O3, with the
# configuration of Debian's package (double precision, 64-bit indices, the system's KLU), and
# linked in place of the system libraries. Otherwise the system libraries are used.
#
# Sets MORVENA_SUNDIALS_LIBS (the targets to link) and MORVENA_SUNDIALS_BUILT (ON or OFF).

set(MORVENA_SUNDIALS_SOURCE_DIR "${CMAKE_SOURCE_DIR}/.deps/sundials-src" CACHE PATH
    "SUNDIALS source tree to build the solver's SUNDIALS modules from (see scripts/install-deps)")
option(MORVENA_BUILD_SUNDIALS "Build SUNDIALS from MORVENA_SUNDIALS_SOURCE_DIR where it is there" ON)

set(MORVENA_SUNDIALS_BUILT OFF)
set(morvena_sundials_why_not_)
if(NOT MORVENA_BUILD_SUNDIALS)
  set(morvena_sundials_why_not_ "MORVENA_BUILD_SUNDIALS is OFF")
elseif(NOT EXISTS "${MORVENA_SUNDIALS_SOURCE_DIR}/CMakeLists.txt"
       OR NOT EXISTS "${MORVENA_SUNDIALS_SOURCE_DIR}/src/cvode/cvode.c")
  set(morvena_sundials_why_not_ "no SUNDIALS source in ${MORVENA_SUNDIALS_SOURCE_DIR} (scripts/install-deps fetches it)")
else()
  include(CheckLanguage)
  check_language(C)
  find_path(MORVENA_KLU_INCLUDE_DIR klu.h PATH_SUFFIXES suitesparse)
  find_library(MORVENA_KLU_LIBRARY klu)
  if(NOT CMAKE_C_COMPILER)
    set(morvena_sundials_why_not_ "no C compiler")
  elseif(NOT MORVENA_KLU_INCLUDE_DIR OR NOT MORVENA_KLU_LIBRARY)
    set(morvena_sundials_why_not_ "KLU (libsuitesparse-dev) not found")
  else()
    set(MORVENA_SUNDIALS_BUILT ON)
  endif()
endif()

if(MORVENA_SUNDIALS_BUILT)
  include(ExternalProject)
  set(sundials_bin "${CMAKE_BINARY_DIR}/sundials")
  # The unpacked package's version (written by install-deps): a new version re-runs CMake, which
  # passes it on to SUNDIALS' configuration and so configures and builds that again.
  set(sundials_version_file "${MORVENA_SUNDIALS_SOURCE_DIR}/.debian-version")
  set(sundials_source_version "unknown")
  if(EXISTS "${sundials_version_file}")
    file(STRINGS "${sundials_version_file}" sundials_source_version LIMIT_COUNT 1)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${sundials_version_file}")
  endif()
  get_filename_component(sundials_klu_lib_dir "${MORVENA_KLU_LIBRARY}" DIRECTORY)
  # Link order: each archive before the archives it uses.
  set(sundials_modules cvode sunlinsolklu sunlinsolband sunmatrixsparse sunmatrixband nvecserial)
  set(sundials_archives)
  set(sundials_build_targets)
  foreach(m IN LISTS sundials_modules)
    list(APPEND sundials_archives "${sundials_bin}/lib/${CMAKE_STATIC_LIBRARY_PREFIX}sundials_${m}${CMAKE_STATIC_LIBRARY_SUFFIX}")
    list(APPEND sundials_build_targets --target sundials_${m}_static)
  endforeach()
  set(sundials_launcher)
  if(MORVENA_CCACHE)
    set(sundials_launcher "-DCMAKE_C_COMPILER_LAUNCHER=${MORVENA_CCACHE}")
  endif()
  ExternalProject_Add(sundials_optimised
    SOURCE_DIR "${MORVENA_SUNDIALS_SOURCE_DIR}"
    BINARY_DIR "${sundials_bin}"
    CMAKE_ARGS
      "-DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}" ${sundials_launcher}
      -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_C_FLAGS=-fcommon
      -DCMAKE_POSITION_INDEPENDENT_CODE=ON
      "-DCMAKE_ARCHIVE_OUTPUT_DIRECTORY=${sundials_bin}/lib"
      -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON
      -DBUILD_CVODE=ON -DBUILD_ARKODE=OFF -DBUILD_CVODES=OFF -DBUILD_IDA=OFF -DBUILD_IDAS=OFF
      -DBUILD_KINSOL=OFF -DBUILD_FORTRAN_MODULE_INTERFACE=OFF
      -DSUNDIALS_PRECISION=double -DSUNDIALS_INDEX_SIZE=64
      -DENABLE_KLU=ON "-DKLU_INCLUDE_DIR=${MORVENA_KLU_INCLUDE_DIR}" "-DKLU_LIBRARY_DIR=${sundials_klu_lib_dir}"
      -DENABLE_MPI=OFF -DENABLE_OPENMP=OFF -DENABLE_PTHREAD=OFF -DENABLE_LAPACK=OFF
      -DEXAMPLES_ENABLE_C=OFF -DEXAMPLES_ENABLE_CXX=OFF -DEXAMPLES_INSTALL=OFF
      "-DMORVENA_SOURCE_VERSION=${sundials_source_version}"
    BUILD_COMMAND "${CMAKE_COMMAND}" --build "${sundials_bin}" ${sundials_build_targets}
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${sundials_archives}
    LOG_CONFIGURE ON
    LOG_BUILD ON
    LOG_OUTPUT_ON_FAILURE ON)

  # sundials_config.h is generated there; an imported target's include folder must exist now.
  file(MAKE_DIRECTORY "${sundials_bin}/include")
  set(sundials_klu_libs)
  foreach(l klu amd colamd btf suitesparseconfig)
    find_library(MORVENA_SUITESPARSE_${l} ${l} HINTS "${sundials_klu_lib_dir}")
    if(MORVENA_SUITESPARSE_${l})
      list(APPEND sundials_klu_libs "${MORVENA_SUITESPARSE_${l}}")
    endif()
  endforeach()
  add_library(morvena_sundials INTERFACE)
  target_include_directories(morvena_sundials SYSTEM BEFORE INTERFACE
    "${sundials_bin}/include" "${MORVENA_SUNDIALS_SOURCE_DIR}/include" "${MORVENA_KLU_INCLUDE_DIR}")
  target_link_libraries(morvena_sundials INTERFACE ${sundials_archives} ${sundials_klu_libs} m)
  add_dependencies(morvena_sundials sundials_optimised)
  set(MORVENA_SUNDIALS_LIBS morvena_sundials)
  message(STATUS "SUNDIALS: ${sundials_source_version} built at -O3 from ${MORVENA_SUNDIALS_SOURCE_DIR}, linked statically")
else()
  find_package(SUNDIALS 6 REQUIRED)
  set(MORVENA_SUNDIALS_LIBS SUNDIALS::cvode_shared SUNDIALS::nvecserial_shared
      SUNDIALS::sunlinsolband_shared SUNDIALS::sunmatrixband_shared
      SUNDIALS::sunlinsolklu_shared SUNDIALS::sunmatrixsparse_shared)
  message(WARNING "SUNDIALS: using the system libraries (${morvena_sundials_why_not_}); "
                  "Debian's are compiled without optimisation, so the solver runs slower")
endif()
