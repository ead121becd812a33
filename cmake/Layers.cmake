# The layers, held by the build: no target has the source tree on its include
# path. Each library publishes its own headers into a folder of links of its
# own (build/include/<target>/<folder>/...), so that "screen/TextGrid.h"
# resolves only for targets that link kelvoran_screen, and every source file
# is named in exactly one list in its folder's CMakeLists.txt.

# kelvoran_publish(<target> <folder> [<header>...]): whoever links <target>
# (and <target> itself) includes the headers of <folder> as "<folder>/<header>":
# all of the folder's headers, or only the ones named.
function(kelvoran_publish target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  if(ARGN)
    # A build that published the whole folder before left a link here: the
    # named headers' links must not go through it into the sources.
    if(IS_SYMLINK ${root}/${folder})
      file(REMOVE ${root}/${folder})
    endif()
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header IN LISTS ARGN)
      kelvoran_link_once(${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header})
    endforeach()
  else()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    kelvoran_link_once(${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# A symbolic link at <link> to <source>, replacing a link that points
# elsewhere, or the folder of links to some of its headers that a build
# publishing only those left there.
function(kelvoran_link_once source link)
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} current)
    if(current STREQUAL source)
      return()
    endif()
    file(REMOVE ${link})
  elseif(IS_DIRECTORY ${link})
    file(REMOVE_RECURSE ${link})
  endif()
  file(CREATE_LINK ${source} ${link} SYMBOLIC)
endfunction()

# Fails the configuration when a .cpp file in a folder of the build (each
# folder with a CMakeLists.txt that was added, and the <extra> folders
# named) is in no target's source list, or in more than one: with explicit
# lists a new file must be added to its folder's CMakeLists.txt, and
# forgetting it would leave it silently unbuilt (a test that never runs).
# The folders after SKIP are left out: a build that builds only part of them.
function(kelvoran_check_source_lists)
  cmake_parse_arguments(check "" "" "SKIP" ${ARGN})
  set(listed)
  kelvoran_collect_sources(${PROJECT_SOURCE_DIR} listed)
  set(folders ${check_UNPARSED_ARGUMENTS})
  kelvoran_collect_folders(${PROJECT_SOURCE_DIR} folders)
  list(REMOVE_DUPLICATES folders)
  if(check_SKIP)
    list(REMOVE_ITEM folders ${check_SKIP})
  endif()
  set(problems)
  foreach(folder IN LISTS folders)
    file(GLOB present ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(file IN LISTS present)
      list(FIND listed ${file} at)
      if(at EQUAL -1)
        file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${file})
        list(APPEND problems "  ${name} is in no source list: add it to ${folder}/CMakeLists.txt")
      endif()
    endforeach()
  endforeach()
  set(seen)
  foreach(file IN LISTS listed)
    list(FIND seen ${file} at)
    if(NOT at EQUAL -1)
      file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${file})
      list(APPEND problems "  ${name} is in two targets' source lists")
    endif()
    list(APPEND seen ${file})
  endforeach()
  if(problems)
    list(REMOVE_DUPLICATES problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "Source lists:\n${text}")
  endif()
endfunction()

# Appends to <out> the absolute paths of the .cpp sources of every target
# defined in <dir> and below (object libraries' objects are not sources).
function(kelvoran_collect_sources dir out)
  set(result ${${out}})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(base ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${base})
      list(APPEND result ${path})
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kelvoran_collect_sources(${sub} result)
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Appends to <out> the folders, relative to the project, of the directories
# added below <dir>.
function(kelvoran_collect_folders dir out)
  set(result ${${out}})
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${sub})
    list(APPEND result ${folder})
    kelvoran_collect_folders(${sub} result)
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
