# brevon_generate(<name> <description>)
# Runs the generator over a module description (with the namespace descriptions that its
# "submodule" lines name, which it also depends on). Sets <name>_MODULE_SOURCES (the module's glue,
# one file per group of types, and its generic instantiations in chunks, in
# ${CMAKE_BINARY_DIR}/generated/<name>/module) and <name>_STANDIN_SOURCES (the stand-in's entries by
# group, its generic adapters in chunks and their forms, in .../standin) in the caller's scope;
# the generated folders are added as include directories by the
# targets that use them (the stand-in folder where hand-written stand-in code builds typed arrays).
set(BREVON_CODEGEN_DIR ${CMAKE_SOURCE_DIR}/codegen)
file(GLOB BREVON_CODEGEN_SOURCES CONFIGURE_DEPENDS ${BREVON_CODEGEN_DIR}/brevon_codegen/*.py)

function(brevon_generate name description)
  set(out ${CMAKE_BINARY_DIR}/generated/${name})
  set(command ${Python3_EXECUTABLE} -m brevon_codegen ${description}
      --module-dir ${out}/module --standin-dir ${out}/standin)
  execute_process(COMMAND ${command} --list WORKING_DIRECTORY ${BREVON_CODEGEN_DIR}
                  OUTPUT_VARIABLE listing OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot read the description ${description}")
  endif()
  # Three parts separated by ";;": module files, stand-in files, descriptions.
  string(FIND "${listing}" ";;" split)
  string(SUBSTRING "${listing}" 0 ${split} module_files)
  math(EXPR rest_start "${split} + 2")
  string(SUBSTRING "${listing}" ${rest_start} -1 rest)
  string(FIND "${rest}" ";;" split)
  string(SUBSTRING "${rest}" 0 ${split} standin_files)
  math(EXPR descriptions_start "${split} + 2")
  string(SUBSTRING "${rest}" ${descriptions_start} -1 descriptions)
  # The generator rewrites only the files whose text changed (so an unchanged file compiles nothing
  # again); a stamp records the run, so that files it left alone do not look out of date to the next
  # build. One target runs it, before any target that compiles what it writes (brevon_glue_first).
  set(stamp ${out}/generated.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    BYPRODUCTS ${module_files} ${standin_files}
    COMMAND ${command}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    WORKING_DIRECTORY ${BREVON_CODEGEN_DIR}
    DEPENDS ${descriptions} ${BREVON_CODEGEN_SOURCES}
    COMMENT "Generating the ${name} glue from its description"
    VERBATIM)
  add_custom_target(${name}_glue DEPENDS ${stamp})
  set_source_files_properties(${module_files} ${standin_files} PROPERTIES BREVON_GLUE ${name}_glue)
  # The list of files comes from the descriptions and the generator: either changing reconfigures.
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${descriptions}
               ${BREVON_CODEGEN_SOURCES})
  # The stand-in's generic adapters are scaffolding (standin_scaffolding_sources).
  set(adapters ${standin_files})
  list(FILTER adapters INCLUDE REGEX "_generic_adapters_[0-9]+\\.cpp$")
  if(adapters)
    standin_scaffolding_sources(${adapters})
  endif()
  set(${name}_MODULE_SOURCES ${module_files} PARENT_SCOPE)
  set(${name}_STANDIN_SOURCES ${standin_files} PARENT_SCOPE)
  set(${name}_GENERATED_DIR ${out} PARENT_SCOPE)
endfunction()

# brevon_glue_first(<target>): the target builds after the generator runs of the glue it compiles
# (its generated sources, and the headers beside them that its hand-written sources include).
function(brevon_glue_first target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_source_file_property(glue "${source}" BREVON_GLUE)
    if(glue)
      add_dependencies(${target} ${glue})
    endif()
  endforeach()
endfunction()

# brevon_precompile_generated(<target> HEADERS <header>... SOURCES <generated source>...)
# The generated sources of a target share one precompiled header of the core headers that every
# one of them includes (BREVON_PRECOMPILED_HEADERS); the target's hand-written sources keep their
# own includes.
function(brevon_precompile_generated target)
  cmake_parse_arguments(ARG "" "" "HEADERS;SOURCES" ${ARGN})
  if(NOT BREVON_PRECOMPILED_HEADERS)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT source IN_LIST ARG_SOURCES)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# The core headers of the generated module glue and of the generated stand-in entries.
set(BREVON_GENERATED_MODULE_HEADERS ${CMAKE_SOURCE_DIR}/wrapper/generated_members.hpp)
set(BREVON_GENERATED_STANDIN_HEADERS ${CMAKE_SOURCE_DIR}/standin/interop/assembly.hpp
    ${CMAKE_SOURCE_DIR}/standin/interop/generic.hpp ${CMAKE_SOURCE_DIR}/standin/interop/trace.hpp)
