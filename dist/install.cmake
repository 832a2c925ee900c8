# `make install`: installs the build tree BUILD under DESTDIR (may be empty) and
# PREFIX, and adds to MANIFEST what it wrote, for uninstall.cmake: every file (a
# full path a line) and every directory it made (a full path ending in "/"). A
# directory counts as made when it did not exist before; a staging install into
# a scratch directory names the directories the install needs.
foreach(var BUILD PREFIX MANIFEST)
  if(NOT ${var})
    message(FATAL_ERROR "install.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT IS_ABSOLUTE "${PREFIX}")
  message(FATAL_ERROR "PREFIX must be an absolute path: ${PREFIX}")
endif()

function(install_tree destdir)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir}
                          ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                  RESULT_VARIABLE rc ${ARGN})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Installing ${BUILD} failed")
  endif()
endfunction()

set(staging ${BUILD}/install-staging)
file(REMOVE_RECURSE ${staging})
install_tree(${staging} OUTPUT_QUIET)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${staging} ${staging}/*)
set(made)
foreach(e ${entries})
  if(IS_DIRECTORY ${staging}/${e} AND NOT IS_DIRECTORY "${DESTDIR}/${e}")
    list(APPEND made "${DESTDIR}/${e}/")
  endif()
endforeach()
file(REMOVE_RECURSE ${staging})

install_tree("${DESTDIR}")
file(STRINGS ${BUILD}/install_manifest.txt written)
set(lines)
if(EXISTS "${MANIFEST}")
  file(STRINGS "${MANIFEST}" lines)
endif()
foreach(f ${written})
  list(APPEND lines "${DESTDIR}${f}")
endforeach()
list(APPEND lines ${made})
list(REMOVE_DUPLICATES lines)
list(SORT lines)
list(JOIN lines "\n" text)
file(WRITE "${MANIFEST}" "${text}\n")
