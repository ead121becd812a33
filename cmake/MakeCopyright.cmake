# Writes the package's machine-readable copyright file (Debian's copyright
# format 1.0) from a licence text:
#   cmake -DLICENSE=<file> -DOUTPUT=<file> -P cmake/MakeCopyright.cmake
# The licence's name is its first line; the holders are its "Copyright" lines
# (else "kelvoran developers"); its text follows, indented as the format wants.
# With LICENSE empty (the sources hold no licence file) the file says just
# that: no licence comes with the package.
set(format "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: kelvoran
")
if(LICENSE STREQUAL "")
  file(WRITE ${OUTPUT} "${format}Comment: The sources of kelvoran hold no licence file and no copyright notice.

Files: *
Copyright: kelvoran developers
License: none
 The sources of kelvoran state no licence, so none comes with this package.
")
  return()
endif()
file(STRINGS ${LICENSE} lines ENCODING UTF-8)
set(name "")
set(holders "")
set(text "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" stripped)
  if(name STREQUAL "" AND NOT stripped STREQUAL "")
    set(name "${stripped}")
  endif()
  if(stripped MATCHES "^Copyright[ :]+(\\([cC]\\)|©)?[ ]*(.+)$")
    string(APPEND holders "\n ${CMAKE_MATCH_2}")
  endif()
  if(stripped STREQUAL "")
    string(APPEND text "\n .")
  else()
    string(APPEND text "\n ${line}")
  endif()
endforeach()
string(REGEX REPLACE "(\n \\.)+$" "" text "${text}")
if(name STREQUAL "")
  message(FATAL_ERROR "${LICENSE} is empty: no copyright file can be made from it")
endif()
if(holders STREQUAL "")
  set(holders " kelvoran developers")
else()
  string(SUBSTRING "${holders}" 1 -1 holders)
endif()
file(WRITE ${OUTPUT} "${format}
Files: *
Copyright:${holders}
License: ${name}${text}
")
