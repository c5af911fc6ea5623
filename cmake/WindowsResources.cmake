# Windows resources (version information, icon group, manifest) and the executable header
# of the Windows programs. Included from the top level so that the RC language is enabled
# for every folder that links the resources.

if(NOT WIN32)
  return()
endif()

enable_language(RC)

set(QUILLMERE_RESOURCES_DIR ${CMAKE_SOURCE_DIR}/resources)
# Written from resources/windows/quillmere.rc.in by quillmere_identity_files().
set(QUILLMERE_WINDOWS_RC ${CMAKE_BINARY_DIR}/generated/windows/quillmere.rc)

# quillmere_windows_resources(<target>)
# Links the program's resources into <target>. The script names its files relative to
# resources/; windres does not see those files as dependencies, so they are listed here.
function(quillmere_windows_resources target)
  target_sources(${target} PRIVATE ${QUILLMERE_WINDOWS_RC})
  target_include_directories(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:${QUILLMERE_RESOURCES_DIR}>)
  set_property(SOURCE ${QUILLMERE_WINDOWS_RC} TARGET_DIRECTORY ${target} APPEND PROPERTY
    OBJECT_DEPENDS ${QUILLMERE_RESOURCES_DIR}/icons/icon.ico
                   ${QUILLMERE_RESOURCES_DIR}/windows/quillmere.manifest)
endfunction()

# quillmere_windows_gui_program(<target>)
# GUI subsystem 6.0 (no console), 1 MiB main-thread stack with 4 KiB committed, relocatable
# with high-entropy addresses, non-executable data, terminal-server aware.
# The stack sizes go through -Xlinker because a comma inside -Wl, would split them.
function(quillmere_windows_gui_program target)
  target_link_options(${target} PRIVATE
    -mwindows
    "LINKER:--subsystem,windows:6.0"
    "SHELL:-Xlinker --stack -Xlinker 0x100000,0x1000"
    "LINKER:--dynamicbase"
    "LINKER:--high-entropy-va"
    "LINKER:--nxcompat"
    "LINKER:--tsaware")
endfunction()
