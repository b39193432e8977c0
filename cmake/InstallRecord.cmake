# A record of every install of this build tree, so that the `uninstall`
# target can take an install away again: the files it put there, and the
# folders it had to create once they are left empty.
#
# CMake's own install_manifest.txt cannot serve: every install rewrites it,
# and it names no folders.
#
# So each destination (DESTDIR and prefix) gets a record of its own in
# install-records/ of the build tree, and order.txt lists them oldest first.
# Installing into the same destination again adds to its record, so the
# folders the first install created are still known as ours. `uninstall`
# takes away the newest destination; run again, the one before it.
# ORVALEN_INSTALL_RECORDS in the environment puts the records elsewhere
# (the tests' own installs use it).

set(ORVALEN_INSTALL_RECORDS_DIR ${CMAKE_BINARY_DIR}/install-records)
set(ORVALEN_INSTALL_FOLDERS_FILE ${CMAKE_BINARY_DIR}/install-folders.cmake)

# orvalen_install_folders(<folder>...): folders, relative to the prefix or
# absolute, that this project's install rules put files into. Only these and
# the folders above them are watched for being created by an install; any
# other folder counts as one that was there before, and is kept.
function(orvalen_install_folders)
  set_property(GLOBAL APPEND PROPERTY ORVALEN_INSTALL_FOLDERS ${ARGN})
endfunction()

# Before the first install rule: notes which of those folders are missing.
function(orvalen_install_record_begin)
  install(CODE "include([[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/InstallRecordSteps.cmake]])
include([[${ORVALEN_INSTALL_FOLDERS_FILE}]])
orvalen_record_begin(\"\${ORVALEN_INSTALL_FOLDERS}\")")
endfunction()

# After the last install rule: writes the record; adds the uninstall target.
function(orvalen_install_record_end)
  get_property(folders GLOBAL PROPERTY ORVALEN_INSTALL_FOLDERS)
  list(REMOVE_DUPLICATES folders)
  file(CONFIGURE OUTPUT ${ORVALEN_INSTALL_FOLDERS_FILE}
       CONTENT "set(ORVALEN_INSTALL_FOLDERS [==[@folders@]==])\n" @ONLY)
  install(CODE "orvalen_record_end([[${ORVALEN_INSTALL_RECORDS_DIR}]])")
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DORVALEN_INSTALL_RECORDS_DIR=${ORVALEN_INSTALL_RECORDS_DIR}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Uninstall.cmake
    COMMENT "Removing the last install of this build"
    VERBATIM)
endfunction()
