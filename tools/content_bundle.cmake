# quillmere_content_bundle(<out_var> <dist_dir> [FUNCTION <name>])
# Generates a content bundle from a front-end folder on the build host (python3 and the brotli
# tool), so the Linux build and the Windows cross build make the same bundle: the compressed
# files, compiled in with quillmere_embed_files, and their index. The sources define
# `const ContentBundle& <name>()`, by default embedded_content_bundle().
function(quillmere_content_bundle out_var dist_dir)
  cmake_parse_arguments(PARSE_ARGV 2 bundle "" "FUNCTION" "")
  if(NOT bundle_FUNCTION)
    set(bundle_FUNCTION embedded_content_bundle)
  endif()
  find_program(QUILLMERE_PYTHON3 NAMES python3 REQUIRED)
  find_program(QUILLMERE_BROTLI NAMES brotli REQUIRED)
  file(GLOB_RECURSE dist_files CONFIGURE_DEPENDS ${dist_dir}/*)
  set(out ${CMAKE_BINARY_DIR}/generated/app/${bundle_FUNCTION}_data.cpp)
  set(entries_dir ${CMAKE_BINARY_DIR}/generated/app/${bundle_FUNCTION})
  list(LENGTH dist_files count)
  set(entries "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      list(APPEND entries ${entries_dir}/entry${index}.br)
    endforeach()
  endif()
  add_custom_command(
    OUTPUT ${out} ${entries}
    COMMAND ${QUILLMERE_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/embed_content.py
            --brotli ${QUILLMERE_BROTLI} --out ${out} --entries ${entries_dir} --count ${count}
            --function ${bundle_FUNCTION} ${dist_dir}
    DEPENDS ${dist_files} ${CMAKE_SOURCE_DIR}/tools/embed_content.py
    COMMENT "Compressing ${dist_dir}"
    VERBATIM)
  quillmere_embed_files(embedded FUNCTION ${bundle_FUNCTION}_files FILES ${entries})
  set(${out_var} ${out} ${embedded} PARENT_SCOPE)
endfunction()
