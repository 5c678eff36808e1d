# Builds the API reference and fails on any warning doxygen gives (they are in the log it writes).
#   cmake -DDOXYGEN=... -DDOXYFILE=... -DLOG=... -DHEADERS=<file listing the input headers> -P run-doxygen.cmake
# doxygen leaves out the functions and constants of a header without a \file comment, without a warning,
# so each header must have one.
file(STRINGS ${HEADERS} headers)
set(undescribed)
foreach(header ${headers})
  file(STRINGS ${header} described REGEX "^/// \\\\file$")
  if(NOT described)
    string(APPEND undescribed "\n  ${header}")
  endif()
endforeach()
if(undescribed)
  message(FATAL_ERROR "these public headers have no '/// \\file' comment:${undescribed}")
endif()

file(REMOVE ${LOG})
execute_process(COMMAND ${DOXYGEN} ${DOXYFILE} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "doxygen failed (${result}):\n${errors}")
endif()
file(READ ${LOG} warnings)
if(NOT warnings STREQUAL "")
  message(FATAL_ERROR "the API reference has warnings:\n${warnings}")
endif()
