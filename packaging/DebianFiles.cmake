# Run by the install step while CPack stages the Debian package: the copyright file and the
# changelog in the package's doc folder, and every manual page and the changelog compressed
# with gzip -9n (no name, no time), so that the package is the same from one build to the next.
file(INSTALL "${debian_doc}/copyright" "${debian_doc}/changelog"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/${docdir}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(GLOB pages "${root}/${mandir}/man*/*.[1-9]")
foreach(file IN LISTS pages ITEMS "${root}/${docdir}/changelog")
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -9n ${file} failed")
  endif()
endforeach()
