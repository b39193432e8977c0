# The uninstall target: takes away the newest install recorded by
# InstallRecord.cmake, the files and then the folders it created, each
# folder only once it is empty.
#   cmake -DORVALEN_INSTALL_RECORDS_DIR=<dir> -P Uninstall.cmake

set(records_dir "${ORVALEN_INSTALL_RECORDS_DIR}")
if(DEFINED ENV{ORVALEN_INSTALL_RECORDS})
  set(records_dir "$ENV{ORVALEN_INSTALL_RECORDS}")
endif()

set(order)
if(EXISTS "${records_dir}/order.txt")
  file(STRINGS "${records_dir}/order.txt" order)
endif()
if(NOT order)
  message(STATUS "Nothing to uninstall: no install of this build is recorded in ${records_dir}")
  return()
endif()
list(POP_BACK order name)
include("${records_dir}/${name}.cmake")
message(STATUS "Uninstalling from ${recorded_destination}")

foreach(file IN LISTS recorded_files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()

# A folder sorts before everything inside it: the reverse order empties the
# deepest folders first.
list(SORT recorded_folders)
list(REVERSE recorded_folders)
foreach(folder IN LISTS recorded_folders)
  if(NOT IS_DIRECTORY "${folder}")
    continue()
  endif()
  file(GLOB left LIST_DIRECTORIES true "${folder}/*")
  if(left)
    message(STATUS "Keeping, not empty: ${folder}")
  else()
    message(STATUS "Removing folder: ${folder}")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()

# Only a complete removal forgets the record: after an error it can be
# run again (with the rights it lacked).
file(REMOVE "${records_dir}/${name}.cmake")
list(JOIN order "\n" order)
if(order)
  file(WRITE "${records_dir}/order.txt" "${order}\n")
else()
  file(REMOVE "${records_dir}/order.txt")
endif()
