# Third-party libraries, the same names on both platforms:
#   qm::json     nlohmann/json (header-only)
#   qm::brotlidec Brotli decoder
#   GTest::gtest / GTest::gtest_main / GTest::gmock (tests)
#   PkgConfig::GTK, PkgConfig::WEBKIT, PkgConfig::JSC (Linux)

# nlohmann/json: Debian's headers. The cross build gets a private copy of just that folder,
# so no other Linux header can leak into it.
set(_qm_json_src /usr/include/nlohmann)
if(NOT EXISTS ${_qm_json_src}/json.hpp)
  message(FATAL_ERROR "nlohmann/json not found: run scripts/install-deps.sh")
endif()
set(_qm_json_include ${CMAKE_BINARY_DIR}/third_party/include)
file(COPY ${_qm_json_src} DESTINATION ${_qm_json_include})
add_library(qm_json INTERFACE)
target_include_directories(qm_json SYSTEM INTERFACE ${_qm_json_include})
add_library(qm::json ALIAS qm_json)

# Brotli's decoder, compiled from its pinned release on every platform: Debian ships no MinGW
# Brotli, the fuzz build instruments the decoder along with our code, and so every build and
# fuzz target decodes with the same version. The sources are the upstream release tarball as
# Debian's archive keeps it, checked against its SHA-256 and unpacked into the build folder
# once; only the decoder is compiled (Brotli's own CMakeLists.txt is not used).
include(FetchContent)
FetchContent_Declare(brotli
  URL http://deb.debian.org/debian/pool/main/b/brotli/brotli_1.2.0.orig.tar.gz
  URL_HASH SHA256=eb5f7dadf215d0670665fd81566e1fe2dfdc154d983f09142de7299df4c182e6
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE
  SOURCE_DIR ${CMAKE_BINARY_DIR}/third_party/brotli)
FetchContent_GetProperties(brotli)
if(NOT brotli_POPULATED)
  FetchContent_Populate(brotli)
endif()
set(_qm_brotli ${brotli_SOURCE_DIR})
file(GLOB _qm_brotli_sources ${_qm_brotli}/c/common/*.c ${_qm_brotli}/c/dec/*.c)
add_library(qm_brotlidec STATIC ${_qm_brotli_sources})
target_include_directories(qm_brotlidec SYSTEM PUBLIC ${_qm_brotli}/c/include)
# Hidden, so that the programs do not export it: the system's libraries in the same process
# (fonts, HTTP) keep binding to the system's own Brotli.
target_compile_options(qm_brotlidec PRIVATE -w -fvisibility=hidden)
set_target_properties(qm_brotlidec PROPERTIES POSITION_INDEPENDENT_CODE ON)
# Without it the decoder reads 16-, 32- and 64-bit words through misaligned pointers on x86,
# which is undefined behaviour (UBSan stops on the first stream); portable mode reads them
# with memcpy.
target_compile_definitions(qm_brotlidec PRIVATE BROTLI_BUILD_PORTABLE)
add_library(qm::brotlidec ALIAS qm_brotlidec)
# Its LICENSE goes into both packages' licence notices.
set(QUILLMERE_BROTLI_DIR ${_qm_brotli})

# The fuzz build links no GTK.
if(NOT WIN32 AND NOT QUILLMERE_FUZZ)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
  pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
  pkg_check_modules(JSC REQUIRED IMPORTED_TARGET javascriptcoregtk-4.1)
endif()

if(QUILLMERE_TESTS)
  if(WIN32)
    # Debian ships GoogleTest's sources; the cross build compiles them.
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)
    # Newer GoogleTest sources define these aliases themselves.
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
      add_library(GTest::gmock ALIAS gmock)
    endif()
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
endif()

if(QUILLMERE_BENCH AND NOT WIN32)
  find_package(benchmark REQUIRED)
endif()
