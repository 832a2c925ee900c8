# The screen's built-in 8 x 8 font, converted at build time from the console
# fonts of console-setup-linux into ${PHASELAB_GENERATED}/builtin_font.cpp.
find_path(PHASELAB_CONSOLEFONTS FullCyrSlav-VGA8.psf.gz PATHS /usr/share/consolefonts
          NO_DEFAULT_PATH REQUIRED)
set(PHASELAB_BUILTIN_FONTS ${PHASELAB_CONSOLEFONTS}/FullCyrSlav-VGA8.psf.gz
                           ${PHASELAB_CONSOLEFONTS}/Uni2-VGA8.psf.gz)

add_executable(builtin_font builtin_font.cpp cp437.cpp)
target_link_libraries(builtin_font PRIVATE phaselab_psf)

add_custom_command(
  OUTPUT ${PHASELAB_GENERATED}/builtin_font.cpp
  COMMAND builtin_font ${PHASELAB_GENERATED}/builtin_font.cpp ${PHASELAB_BUILTIN_FONTS}
  DEPENDS builtin_font ${PHASELAB_BUILTIN_FONTS}
  COMMENT "Converting the built-in 8 x 8 font")
add_custom_target(phaselab_builtin_font DEPENDS ${PHASELAB_GENERATED}/builtin_font.cpp)
add_dependencies(phaselab_generated phaselab_builtin_font)
list(APPEND PHASELAB_GENERATED_SOURCES ${PHASELAB_GENERATED}/builtin_font.cpp)
