# The generators for a cross build (the page's): this source tree configured a second time for
# the building machine with MONOZERO_HOST_TOOLS, which makes only the libraries they need, and
# each generator offered to the rest of the build as an imported program of that name.
include(ExternalProject)
set(host_tools make_font_table make_icon)
set(host_tools_dir ${PROJECT_BINARY_DIR}/host-tools)
list(TRANSFORM host_tools PREPEND ${host_tools_dir}/tools/ OUTPUT_VARIABLE host_tool_paths)
# The host's own compiler and build type; nothing of the cross toolchain is passed on.
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${host_tools_dir}
  CMAKE_ARGS -DMONOZERO_HOST_TOOLS=ON -DMONOZERO_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${host_tools}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${host_tool_paths}
  INSTALL_COMMAND "")
foreach(tool IN LISTS host_tools)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${host_tools_dir}/tools/${tool})
  add_dependencies(${tool} host_tools)
endforeach()
