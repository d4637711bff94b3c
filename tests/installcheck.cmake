# Installs the build into a scratch prefix and checks what a desktop needs
# to list the program: the program, its menu entry, and the icon the entry
# names. Run by CTest with BUILD_DIR, PREFIX and (if found) VALIDATE.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(program ${PREFIX}/bin/tandrevo)
set(entry ${PREFIX}/share/applications/tandrevo.desktop)
set(icons ${PREFIX}/share/icons/hicolor/64x64/apps/tandrevo.png
          ${PREFIX}/share/icons/hicolor/256x256/apps/tandrevo.png)
foreach(file IN ITEMS ${program} ${entry} ${icons})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND test -x ${program} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "not executable: ${program}")
endif()

# The entry starts the installed program by name and shows the installed icon.
file(STRINGS ${entry} lines)
foreach(expected IN ITEMS "Type=Application" "Exec=tandrevo" "Icon=tandrevo")
  if(NOT expected IN_LIST lines)
    message(FATAL_ERROR "${entry} lacks the line ${expected}")
  endif()
endforeach()

# Each icon is a PNG of the size of the folder it is in.
foreach(icon IN LISTS icons)
  file(READ ${icon} header LIMIT 24 HEX)
  if(NOT header MATCHES "^89504e470d0a1a0a.*49484452")
    message(FATAL_ERROR "${icon} is not a PNG")
  endif()
  string(SUBSTRING ${header} 32 8 width)
  string(SUBSTRING ${header} 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT icon MATCHES "/${width}x${height}/apps/")
    message(FATAL_ERROR "${icon} is ${width} x ${height} pixels")
  endif()
endforeach()

if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR out)
    message(FATAL_ERROR "desktop-file-validate ${entry}:\n${out}")
  endif()
endif()
