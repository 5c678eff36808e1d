# Run by cpack between staging and packing (CPACK_PRE_BUILD_SCRIPTS): what a Debian package holds
# beyond the installed files. Each component's package gets usr/share/doc/<package>/copyright and
# changelog.Debian.gz, its manual pages are gzipped (gzip -n: no name or time stamp in them) and its
# static libraries stripped of debugging information.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(version "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
file(STRINGS ${CPACK_VELMORA_DEBIAN_DIR}/changelog newest LIMIT_COUNT 1 REGEX "^[^ ]+ \\([^)]+\\)")
string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" newest_version "${newest}")
if(NOT newest_version STREQUAL version)
  message(FATAL_ERROR "the newest entry of packaging/debian/changelog is for '${newest_version}', but the "
                      "packages are version ${version}: add an entry for ${version} at its top")
endif()

function(gzip_file file)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endfunction()

foreach(component ${CPACK_COMPONENTS_ALL})
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  set(root ${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX})
  set(doc ${root}/share/doc/${package})

  file(MAKE_DIRECTORY ${doc})
  file(COPY_FILE ${CPACK_VELMORA_DEBIAN_DIR}/copyright ${doc}/copyright)
  file(COPY_FILE ${CPACK_VELMORA_DEBIAN_DIR}/changelog ${doc}/changelog.Debian)
  gzip_file(${doc}/changelog.Debian)
  # Whatever the umask and the checkout's modes: directories 755, files 644.
  file(CHMOD ${root}/share/doc ${doc} ${doc}/copyright ${doc}/changelog.Debian.gz
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
       DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  # As Debian strips static libraries: without debugging information, the same bytes on every build.
  file(GLOB_RECURSE static_libraries ${root}/lib/*.a)
  foreach(library ${static_libraries})
    execute_process(COMMAND strip --strip-debug --remove-section=.comment --remove-section=.note
                            --enable-deterministic-archives ${library} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip ${library} failed")
    endif()
  endforeach()

  file(GLOB_RECURSE manual_pages ${root}/share/man/*.[1-9])
  foreach(page ${manual_pages})
    gzip_file(${page})
  endforeach()
endforeach()
