# Program fonts "8x8.fnt" and "8x14lab.fnt", generated from the console fonts of
# console-setup-linux (see font_gen.cpp). font_sheet draws a font into a PNG for
# looking at it: cmake --build build --target font_sheet.
set(PHASELAB_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Directory of the PSF console fonts")

add_executable(font_gen font_gen.cpp)
target_link_libraries(font_gen PRIVATE phaselab_charset phaselab_psf)

add_executable(font_sheet EXCLUDE_FROM_ALL font_sheet.cpp)
target_link_libraries(font_sheet PRIVATE phaselab_core)

set(PHASELAB_FONT_OUTPUTS)
# Cyrillic faces first (their 8-row Cyrillic is right where the wider sets' is not),
# then the wider sets for the Latin and Greek letters they lack.
foreach(font "8x8.fnt=FullCyrSlav-VGA8,Uni2-VGA8" "8x14lab.fnt=FullCyrSlav-VGA14,Uni2-VGA14")
  string(REGEX MATCH "^([^=]+)=(.*)$" font ${font})
  set(name ${CMAKE_MATCH_1})
  string(REPLACE "," ";" faces ${CMAKE_MATCH_2})
  set(sources)
  foreach(face ${faces})
    set(source ${PHASELAB_CONSOLE_FONTS}/${face}.psf.gz)
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${source} is missing: install the Debian package console-setup-linux")
    endif()
    list(APPEND sources ${source})
  endforeach()
  add_custom_command(OUTPUT ${PHASELAB_DATA_DIR}/${name}
    COMMAND font_gen ${PHASELAB_DATA_DIR}/${name} ${sources}
    DEPENDS ${sources} font_gen
    COMMENT "Generating ${name} from ${faces}" VERBATIM)
  list(APPEND PHASELAB_FONT_OUTPUTS ${PHASELAB_DATA_DIR}/${name})
endforeach()
add_custom_target(phaselab_data_fonts DEPENDS ${PHASELAB_FONT_OUTPUTS})
add_dependencies(phaselab_data phaselab_data_fonts)
