# Data files: every UTF-8 source data/*.dat becomes build/data/<same name> in code
# page 866. "menu_g.dat" is binary: a source of that name is copied unchanged, and
# when neither a source nor a picture generator provides it (a generator sets
# PHASELAB_MENU_G_GENERATED), an empty one is written, so the menu loader finds it.
add_executable(cp866_convert cp866_convert.cpp)
target_link_libraries(cp866_convert PRIVATE phaselab_charset)

# The English texts, data/en/*.dat, become build/data/en/ in the same way.
file(GLOB PHASELAB_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.dat
     ${CMAKE_SOURCE_DIR}/data/en/*.dat)
set(PHASELAB_DATA_TEXT_OUTPUTS)
file(MAKE_DIRECTORY ${PHASELAB_DATA_DIR}/en)
foreach(source ${PHASELAB_DATA_SOURCES})
  get_filename_component(name ${source} NAME)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/data ${source})
  set(output ${PHASELAB_DATA_DIR}/${relative})
  if(name STREQUAL "menu_g.dat")
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
      DEPENDS ${source}
      COMMENT "Copying data/${name}" VERBATIM)
  else()
    add_custom_command(OUTPUT ${output}
      COMMAND cp866_convert ${source} ${output}
      DEPENDS ${source} cp866_convert
      COMMENT "Converting data/${relative} to code page 866" VERBATIM)
  endif()
  list(APPEND PHASELAB_DATA_TEXT_OUTPUTS ${output})
endforeach()
add_custom_target(phaselab_data_text DEPENDS ${PHASELAB_DATA_TEXT_OUTPUTS})
add_dependencies(phaselab_data phaselab_data_text)

# Decided at the end of tools/, after every fragment has had its say.
function(phaselab_menu_g_fallback)
  if(PHASELAB_MENU_G_GENERATED OR EXISTS ${CMAKE_SOURCE_DIR}/data/menu_g.dat)
    return()
  endif()
  set(output ${PHASELAB_DATA_DIR}/menu_g.dat)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${output}
    COMMAND ${CMAKE_COMMAND} -E touch ${output}
    COMMENT "Writing an empty menu_g.dat (no menu pictures)" VERBATIM)
  add_custom_target(phaselab_data_menu_g DEPENDS ${output})
  add_dependencies(phaselab_data phaselab_data_menu_g)
endfunction()
cmake_language(DEFER CALL phaselab_menu_g_fallback)

# The delivered tasks, data/tasks/*.task and data/en/tasks/*.task, are UTF-8 as their
# format says: copied unchanged into build/data/tasks/ and build/data/en/tasks/.
file(GLOB PHASELAB_TASK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/tasks/*.task
     ${CMAKE_SOURCE_DIR}/data/en/tasks/*.task)
set(PHASELAB_TASK_OUTPUTS)
file(MAKE_DIRECTORY ${PHASELAB_DATA_DIR}/tasks ${PHASELAB_DATA_DIR}/en/tasks)
foreach(source ${PHASELAB_TASK_SOURCES})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/data ${source})
  set(output ${PHASELAB_DATA_DIR}/${relative})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source}
    COMMENT "Copying data/${relative}" VERBATIM)
  list(APPEND PHASELAB_TASK_OUTPUTS ${output})
endforeach()
add_custom_target(phaselab_data_tasks DEPENDS ${PHASELAB_TASK_OUTPUTS})
add_dependencies(phaselab_data phaselab_data_tasks)
