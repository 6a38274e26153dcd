# Installs the page's build into a scratch prefix and checks that the page, its script and the
# program land together under share/monozero/web.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install of the page's build failed")
endif()
foreach(file IN ITEMS index.html page.js page_log.js page_focus.js monozero.js)
  if(NOT EXISTS ${PREFIX}/${DATADIR}/monozero/web/${file})
    message(FATAL_ERROR "not installed: ${DATADIR}/monozero/web/${file} under ${PREFIX}")
  endif()
endforeach()
