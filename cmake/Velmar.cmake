# Build helpers shared by every folder of the tree.

set(VELMAR_PCH ${CMAKE_SOURCE_DIR}/cmake/pch.h)

function(velmar_common target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${target} PRIVATE ${VELMAR_PCH})
endfunction()

# One static library per top-level folder: every .cpp below the folder except program mains.
# Usage: velmar_library(<name> [LIBS <targets>...])
function(velmar_library name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    # A folder without code yet: its dependents still link against it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${A_LIBS})
    set_property(GLOBAL APPEND PROPERTY VELMAR_LIBRARIES ${name})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  velmar_common(${name})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY VELMAR_LIBRARIES ${name})
endfunction()

# A program from one main.cpp and the libraries it needs.
function(velmar_program name main)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  add_executable(${name} ${main})
  velmar_common(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  velmar_register_program(${name})
endfunction()

function(velmar_register_program name)
  set_property(GLOBAL APPEND PROPERTY VELMAR_PROGRAMS ${name})
endfunction()
