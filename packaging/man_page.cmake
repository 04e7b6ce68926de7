# Writes the manual page: cmake -DTRIDRIVE=<the built tridrive> -DOUT=<file> -P man_page.cmake
execute_process(COMMAND "${TRIDRIVE}" --manpage OUTPUT_FILE "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${TRIDRIVE} --manpage failed (${status})")
endif()
