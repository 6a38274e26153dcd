# Installs the build twice, into a scratch prefix and as a packager does (DESTDIR over the
# configured prefix), and checks that the programs, the manual page and the desktop entry land
# where they belong, that the desktop entry starts the installed window program, and that the
# manual page covers every key of the line editor.
function(check_install root prefix)
  foreach(expected IN ITEMS ${BINDIR}/monozero ${MANDIR}/man6/monozero.6)
    if(NOT EXISTS ${root}${prefix}/${expected})
      message(FATAL_ERROR "not installed: ${expected} under ${root}${prefix}")
    endif()
  endforeach()
  if(WINDOW)
    set(entry ${root}${prefix}/${DATADIR}/applications/monozero-window.desktop)
    if(NOT EXISTS ${root}${prefix}/${BINDIR}/monozero-window OR NOT EXISTS ${entry})
      message(FATAL_ERROR "the window program or its desktop entry is not installed")
    endif()
    find_program(MAN_PROGRAM man)
    if(MAN_PROGRAM)
      execute_process(COMMAND ${MAN_PROGRAM} -M ${root}${prefix}/${MANDIR} -w monozero-window
                      RESULT_VARIABLE found OUTPUT_QUIET ERROR_QUIET)
      if(NOT found EQUAL 0)
        message(FATAL_ERROR "man monozero-window finds no page under ${root}${prefix}/${MANDIR}")
      endif()
    endif()
    file(STRINGS ${entry} exec REGEX "^Exec=")
    if(NOT exec STREQUAL "Exec=${prefix}/${BINDIR}/monozero-window")
      message(FATAL_ERROR "the desktop entry does not start the installed program: ${exec}")
    endif()
  endif()
endfunction()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
check_install("" ${PREFIX})

file(REMOVE_RECURSE ${STAGING})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGING}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install with DESTDIR failed: ${status}")
endif()
check_install(${STAGING} ${CONFIGURED_PREFIX})

file(READ ${PREFIX}/${MANDIR}/man6/monozero.6 manual)
foreach(section IN ITEMS "HOW TO PLAY" "LINE EDITOR" "STREAM MODE")
  string(FIND "${manual}" ".SH ${section}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the manual page lacks its ${section} section")
  endif()
endforeach()

# Every key the line editor knows, as the page writes it (Ctrl+\ is Ctrl+\e in its source).
string(REGEX REPLACE ".*\n\\.SH LINE EDITOR\n" "" editor "${manual}")
string(REGEX REPLACE "\n\\.SH .*" "" editor "${editor}")
# Given as arguments, not as a list variable: a "]" in a list element keeps CMake from splitting
# the rest of the list.
foreach(key IN ITEMS
    Enter Ctrl+M Backspace Ctrl+H Del Esc Ctrl+U Ctrl+End Ctrl+E Left Ctrl+] Right Ctrl+\\e
    Home Ctrl+K End Ctrl+N Ctrl+Left Ctrl+B Ctrl+Right Ctrl+F Ins Ctrl+R Tab Ctrl+I Ctrl+T
    Ctrl+C Ctrl+Break Ctrl+J Ctrl+Enter F1 F12 Up Down PgUp PgDn Ctrl+Home Ctrl+PgUp Ctrl+PgDn
    Shift+Tab Ctrl+2 Ctrl+G Ctrl+L Ctrl+^ Ctrl+_ Ctrl+PrtSc Alt)
  string(FIND "${editor}" "${key}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the manual page's LINE EDITOR section does not name the key ${key}")
  endif()
endforeach()
