# Every library exposes only its own folder, through a link under the build
# tree that keeps the root-relative spelling ("engine/core/log.h"). A target
# then sees the headers of what it links and nothing more, so an include
# against the layer order fails to compile instead of waiting for
# scripts/check-layers.sh.
function(vistora_expose_headers target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
