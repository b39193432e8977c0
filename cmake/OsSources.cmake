# What differs between operating systems lives in files of its own, named
# after what they serve and the system: RawIo_posix.cpp, RawIo_windows.cpp.
# orvalen_os_sources(<target> <folder/Name>...) adds each name's file for
# the system being built for.
if(WIN32)
  set(ORVALEN_OS windows)
else()
  set(ORVALEN_OS posix)
endif()

function(orvalen_os_sources target)
  foreach(name IN LISTS ARGN)
    target_sources(${target} PRIVATE ${name}_${ORVALEN_OS}.cpp)
  endforeach()
endfunction()
