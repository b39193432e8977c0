# orvalen_gzip(<input> <output>): a build rule compressing <input> the way
# Debian wants documentation compressed: the best compression, and no file
# name or time stamp in the header (gzip -9n), so builds are reproducible.
find_program(ORVALEN_GZIP gzip REQUIRED)

function(orvalen_gzip input output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${ORVALEN_GZIP} -DIN=${input} -DOUT=${output}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GzipFile.cmake
    DEPENDS ${input} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GzipFile.cmake
    COMMENT "Compressing ${output}"
    VERBATIM)
endfunction()
