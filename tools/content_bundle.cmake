# quillmere_content_bundle(<out_var> <dist_dir> [FUNCTION <name>])
# Generates a content bundle source from a front-end folder on the build host (python3 and the
# brotli tool), so the Linux build and the Windows cross build make the same bundle. The source
# defines `const ContentBundle& <name>()`, by default embedded_content_bundle().
function(quillmere_content_bundle out_var dist_dir)
  cmake_parse_arguments(PARSE_ARGV 2 bundle "" "FUNCTION" "")
  if(NOT bundle_FUNCTION)
    set(bundle_FUNCTION embedded_content_bundle)
  endif()
  find_program(QUILLMERE_PYTHON3 NAMES python3 REQUIRED)
  find_program(QUILLMERE_BROTLI NAMES brotli REQUIRED)
  file(GLOB_RECURSE dist_files CONFIGURE_DEPENDS ${dist_dir}/*)
  set(out ${CMAKE_BINARY_DIR}/generated/app/${bundle_FUNCTION}_data.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${QUILLMERE_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/embed_content.py
            --brotli ${QUILLMERE_BROTLI} --out ${out} --function ${bundle_FUNCTION} ${dist_dir}
    DEPENDS ${dist_files} ${CMAKE_SOURCE_DIR}/tools/embed_content.py
    COMMENT "Embedding ${dist_dir}"
    VERBATIM)
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()
