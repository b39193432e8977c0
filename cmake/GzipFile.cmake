# cmake -DGZIP=<gzip> -DIN=<file> -DOUT=<file.gz> -P GzipFile.cmake
execute_process(COMMAND ${GZIP} -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip failed on ${IN}: ${status}")
endif()
