# The program's identity as the packages need it, read at configure time from the places the
# program itself keeps it, so that no package can carry a version or name the program does
# not. Sets, in the caller's scope:
#   QUILLMERE_VERSION, QUILLMERE_IDENTIFIER, QUILLMERE_PACKAGE_NAME, QUILLMERE_PRODUCT_NAME
#     (src/app/identity.cpp)
#   QUILLMERE_PUBLISHER (CompanyName of the executable's version information)
#   QUILLMERE_RUNTIME_DOWNLOAD_URL (the missing-runtime dialog's link)
#   QUILLMERE_WINDOW_TITLE (the main window's title, src/app/main_window.h)
#   QUILLMERE_RELEASE_DATE, QUILLMERE_RELEASE_DATE_RFC2822 (when the version last changed)

# quillmere_read_constant(<file> <regex with one group> <out var>)
function(quillmere_read_constant file pattern out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  string(REGEX MATCH "${pattern}" found "${text}")
  if(NOT found)
    message(FATAL_ERROR "${file} no longer holds ${pattern}; the packages read it from there")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

function(quillmere_read_identity)
  set(identity ${CMAKE_SOURCE_DIR}/src/app/identity.cpp)
  foreach(pair kVersion:VERSION kIdentifier:IDENTIFIER kPackageName:PACKAGE_NAME
               kProductName:PRODUCT_NAME)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 constant)
    list(GET pair 1 name)
    quillmere_read_constant(${identity} "constexpr const char\\* ${constant} = \"([^\"]*)\";"
                            value)
    set(QUILLMERE_${name} "${value}" PARENT_SCOPE)
    set(QUILLMERE_${name} "${value}")
  endforeach()
  if(NOT QUILLMERE_VERSION STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "project version ${PROJECT_VERSION} differs from the program's "
                        "version ${QUILLMERE_VERSION} (src/app/identity.cpp)")
  endif()

  set(resources ${CMAKE_SOURCE_DIR}/resources/windows/quillmere.rc)
  quillmere_read_constant(${resources} "VALUE \"CompanyName\", \"([^\"]*)\"" publisher)
  set(QUILLMERE_PUBLISHER "${publisher}" PARENT_SCOPE)
  # The executable's version information is written out by hand; an installer whose version
  # differs from the program's file properties would confuse users and updaters alike.
  quillmere_read_constant(${resources} "VALUE \"ProductVersion\", \"([^\"]*)\"" rc_version)
  if(NOT rc_version STREQUAL QUILLMERE_VERSION)
    message(FATAL_ERROR "the executable's version information says ${rc_version}, the "
                        "program's identity ${QUILLMERE_VERSION} (src/app/identity.cpp)")
  endif()
  quillmere_read_constant(${CMAKE_SOURCE_DIR}/src/host/missing_runtime_dialog.h
                          "kMissingRuntimeLink =[ \n]*\"([^\"]*)\"" link)
  set(QUILLMERE_RUNTIME_DOWNLOAD_URL "${link}" PARENT_SCOPE)
  # The installer finds a running program by its main window.
  quillmere_read_constant(${CMAKE_SOURCE_DIR}/src/app/main_window.h
                          "kMainWindowTitle = \"([^\"]*)\"" title)
  set(QUILLMERE_WINDOW_TITLE "${title}" PARENT_SCOPE)

  # The release date is the date of the last commit that touched the identity (where the
  # version lives), so the packages' changelog and metadata are the same on every build.
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cs%n%cD -- ${identity}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE dates
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(dates MATCHES "^([0-9-]+)\n(.+)$")
    set(QUILLMERE_RELEASE_DATE "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(QUILLMERE_RELEASE_DATE_RFC2822 "${CMAKE_MATCH_2}" PARENT_SCOPE)
  else()  # not a git checkout: today
    string(TIMESTAMP day "%Y-%m-%d" UTC)
    string(TIMESTAMP rfc2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(QUILLMERE_RELEASE_DATE "${day}" PARENT_SCOPE)
    set(QUILLMERE_RELEASE_DATE_RFC2822 "${rfc2822}" PARENT_SCOPE)
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${identity})
endfunction()
