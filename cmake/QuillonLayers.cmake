# The layering check (cmake/CheckLayers.cmake) reads a map of the tree's
# layers that this file writes at the end of configuration: for every target
# built from the source tree, the folder (layer) it belongs to and the layers
# whose headers it may include, which are its own and those of every target
# it links, directly or through their public links. A target's tests/ and
# bench/ folders belong to the layer above them.

# Every target defined in <dir> and the directories below it.
function(_ql_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _ql_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The layer of a target: its folder relative to the source tree, without a
# trailing tests/ or bench/.
function(_ql_layer_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/(tests|bench)$" "" dir "${dir}")
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# The targets of the tree whose usage requirements reach <target>: what it
# links, then what those publish, transitively. Link-only entries ($<LINK_ONLY:>,
# a static library's private links) and imported targets carry no headers of
# the tree and are left out.
function(_ql_linked_targets target out)
  get_target_property(type ${target} TYPE)
  set(queue)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND queue ${direct})
    endif()
  endif()
  get_target_property(published ${target} INTERFACE_LINK_LIBRARIES)
  if(published)
    list(APPEND queue ${published})
  endif()
  set(seen)
  while(queue)
    list(POP_FRONT queue item)
    if(NOT TARGET "${item}" OR item IN_LIST seen)
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(published ${item} INTERFACE_LINK_LIBRARIES)
    if(published)
      list(APPEND queue ${published})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Writes <file>: one line per target, "<target> <layer> <layer it may include>...".
function(ql_write_layer_map file)
  _ql_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(lines)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    _ql_layer_of(${target} layer)
    _ql_linked_targets(${target} linked)
    set(allowed ${layer})
    foreach(other IN LISTS linked)
      _ql_layer_of(${other} other_layer)
      list(APPEND allowed ${other_layer})
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    list(JOIN allowed " " allowed)
    string(APPEND lines "${target} ${allowed}\n")
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()
