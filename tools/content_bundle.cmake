# quillmere_content_bundle(<out_var> <dist_dir>)
# Generates the content bundle source from the front-end folder on the build host (python3 and
# the brotli tool), so the Linux build and the Windows cross build make the same bundle.
function(quillmere_content_bundle out_var dist_dir)
  find_program(QUILLMERE_PYTHON3 NAMES python3 REQUIRED)
  find_program(QUILLMERE_BROTLI NAMES brotli REQUIRED)
  file(GLOB_RECURSE dist_files CONFIGURE_DEPENDS ${dist_dir}/*)
  set(out ${CMAKE_BINARY_DIR}/generated/app/content_bundle_data.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${QUILLMERE_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/embed_content.py
            --brotli ${QUILLMERE_BROTLI} --out ${out} ${dist_dir}
    DEPENDS ${dist_files} ${CMAKE_SOURCE_DIR}/tools/embed_content.py
    COMMENT "Embedding the front-end folder"
    VERBATIM)
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()
