# orvalen_gzip(<input> <output>): compresses <input> into <output> the way
# Debian wants documentation compressed: the best compression, and no file
# name or time stamp in the header (gzip -9n), so builds are reproducible.
#
# It happens as CMake configures the build, not in a build rule: an install
# or a package then finds the file whichever targets were built, as after
# scripts/run, which builds the two programs alone. A change of <input>
# configures the build again, and so compresses it again.
find_program(ORVALEN_GZIP gzip REQUIRED)

function(orvalen_gzip input output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
  execute_process(COMMAND ${ORVALEN_GZIP} -9 -n -c ${input} OUTPUT_FILE ${output} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE ${output})
    message(FATAL_ERROR "gzip failed on ${input}: ${status}")
  endif()
endfunction()
