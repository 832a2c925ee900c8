# Pictures: phaselab_pictures draws them with the program's own graphics layer
# (it links every object of the program) and writes gr0.get, k1..k6.get, the
# dem<element><type><mode>.get pictures and menu_g.dat into build/data/.
add_executable(phaselab_pictures
  pictures/main.cpp pictures/get_file.cpp
  pictures/examples.cpp pictures/elements.cpp)
target_link_libraries(phaselab_pictures PRIVATE phaselab_core)

set(PHASELAB_PICTURES_STAMP ${CMAKE_CURRENT_BINARY_DIR}/pictures.stamp)
add_custom_command(OUTPUT ${PHASELAB_PICTURES_STAMP}
  COMMAND phaselab_pictures ${PHASELAB_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${PHASELAB_PICTURES_STAMP}
  DEPENDS phaselab_pictures
  COMMENT "Drawing the pictures" VERBATIM)
add_custom_target(phaselab_data_pictures DEPENDS ${PHASELAB_PICTURES_STAMP})
add_dependencies(phaselab_data phaselab_data_pictures)
# menu_g.dat comes from here, so the data build writes no empty one.
set(PHASELAB_MENU_G_GENERATED ON)

# Contact sheets of every picture for a person to look at: build/pictures<n>.png.
add_custom_target(phaselab_picture_sheets
  COMMAND phaselab_pictures --sheet ${CMAKE_BINARY_DIR}/pictures
  DEPENDS phaselab_pictures VERBATIM)
