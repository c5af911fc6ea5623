# The program's identity, kept here and nowhere else: the program reads it from a generated
# header (generated/app/identity_values.h), the Windows executable from its generated version
# information, the packages from these variables. Included before project(), which takes its
# version from here.
set(QUILLMERE_PRODUCT_NAME "A-L Quillmere")
set(QUILLMERE_VERSION "0.1.1")
set(QUILLMERE_PACKAGE_NAME "quillmere")
# Reverse-domain form; names the web view's profile folder, the desktop entry and the icon.
set(QUILLMERE_IDENTIFIER "org.quillmere.desk")
# CompanyName of the executable's version information, the installer's publisher.
set(QUILLMERE_PUBLISHER "quillmere")
# The main window's title; the installer finds a running program by it.
set(QUILLMERE_WINDOW_TITLE "A/L Quillmere")
# The missing-runtime dialog's link, which the installer offers too.
set(QUILLMERE_RUNTIME_DOWNLOAD_URL "https://developer.microsoft.com/en-us/microsoft-edge/webview2/")

set(_qm_identity_file ${CMAKE_CURRENT_LIST_FILE})

# quillmere_identity_files()
# Writes the identity into the build tree for the program, and sets, in the caller's scope,
# QUILLMERE_RELEASE_DATE and QUILLMERE_RELEASE_DATE_RFC2822 (when the version took its value).
function(quillmere_identity_files)
  set(identity_values ${CMAKE_SOURCE_DIR}/src/app/identity_values.h.in)
  configure_file(${identity_values} ${CMAKE_BINARY_DIR}/generated/app/identity_values.h @ONLY)
  if(WIN32)
    set(QUILLMERE_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
    set(QUILLMERE_VERSION_MINOR ${PROJECT_VERSION_MINOR})
    set(QUILLMERE_VERSION_PATCH ${PROJECT_VERSION_PATCH})
    configure_file(${CMAKE_SOURCE_DIR}/resources/windows/quillmere.rc.in
                   ${CMAKE_BINARY_DIR}/generated/windows/quillmere.rc @ONLY)
  endif()

  # The date of the commit that gave the version its value (oldest first; before this file
  # the version lived in src/app/identity.cpp), so the packages' changelog and metadata are
  # the same on every build and change only with the version.
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log --reverse --format=%cs%n%cD
                            "-S\"${QUILLMERE_VERSION}\"" -- ${_qm_identity_file}
                            src/app/identity.cpp
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE dates
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(dates MATCHES "^([0-9-]+)\n([^\n]+)")
    set(QUILLMERE_RELEASE_DATE "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(QUILLMERE_RELEASE_DATE_RFC2822 "${CMAKE_MATCH_2}" PARENT_SCOPE)
  else()  # not a git checkout: today
    string(TIMESTAMP day "%Y-%m-%d" UTC)
    string(TIMESTAMP rfc2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(QUILLMERE_RELEASE_DATE "${day}" PARENT_SCOPE)
    set(QUILLMERE_RELEASE_DATE_RFC2822 "${rfc2822}" PARENT_SCOPE)
  endif()
endfunction()
