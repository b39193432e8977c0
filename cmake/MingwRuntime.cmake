# The compiler's C++ runtime, which MinGW-built programs and the Windows Qt
# load beside them: where the compiler itself says each library is.
# orvalen_mingw_runtime(<variable>) sets <variable> to their full paths.
set(ORVALEN_MINGW_RUNTIME libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)

function(orvalen_mingw_runtime variable)
  set(paths)
  foreach(library IN LISTS ORVALEN_MINGW_RUNTIME)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${library} is")
    endif()
    list(APPEND paths ${path})
  endforeach()
  set(${variable} ${paths} PARENT_SCOPE)
endfunction()
