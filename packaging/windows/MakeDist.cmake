# The Windows build's release files, made from an install of it: the
# installer, a zip of the same files, and their SHA-256 sums.
#
#   cmake -DBUILD_DIR=... -DDIST=... -DNAME=orvalen-1.0-windows-x64
#         -DVERSION=1.0 -DPUBLISHER=... -DCOPYRIGHT=... -DICON=... -DMAKENSIS=... -DSTRIP=...
#         -DZIP=... -DSOURCE_DATE_EPOCH=... -P MakeDist.cmake
#
# Made again from the same build, or from a build of the same source in
# another folder, at another time, zone, umask or number of processors,
# they are the same files, byte for byte: every time written into them is
# SOURCE_DATE_EPOCH, and every list of files is sorted.
set(at_release_time ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH})
set(stage ${BUILD_DIR}/stage)
set(root ${stage}/${NAME})
file(REMOVE_RECURSE ${stage} ${DIST})
file(MAKE_DIRECTORY ${DIST})

# An install of its own, apart from the build's install records.
# strip writes the time it runs into a PE header, but SOURCE_DATE_EPOCH
# where it is set.
execute_process(COMMAND ${at_release_time} ORVALEN_INSTALL_RECORDS=${stage}/records
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${root} --strip
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installing into ${root} failed")
endif()

# The libraries come with their symbols (the compiler's runtime with its
# debugging information too): none is needed to run them.
file(GLOB_RECURSE libraries ${root}/*.dll)
foreach(library IN LISTS libraries)
  execute_process(COMMAND ${at_release_time} ${STRIP} --strip-unneeded ${library} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${STRIP} failed on ${library}")
  endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
list(SORT files)

# The zip keeps each file's mode and time, as the installer keeps none:
# the modes the install gives, whatever the umask, and the release's time.
set(stage_entries ${root})
foreach(path IN LISTS files)
  list(APPEND stage_entries ${root}/${path})
endforeach()
foreach(entry IN LISTS stage_entries)
  if(IS_DIRECTORY ${entry} OR entry MATCHES "\\.exe$")
    set(mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  file(CHMOD ${entry} PERMISSIONS ${mode})
endforeach()
execute_process(COMMAND touch --no-dereference --date=@${SOURCE_DATE_EPOCH} ${stage_entries}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not set the time of the files in ${root}")
endif()

# The uninstaller removes exactly these files, then their folders once empty.
set(deletes "")
set(folders "")
foreach(path IN LISTS files)
  string(REPLACE "/" "\\" windows_path "${path}")
  if(IS_DIRECTORY ${root}/${path})
    list(PREPEND folders "RMDir \"$INSTDIR\\${windows_path}\"")
  else()
    string(APPEND deletes "Delete \"$INSTDIR\\${windows_path}\"\n")
  endif()
endforeach()
list(JOIN folders "\n" folders)
file(WRITE ${stage}/uninstall-files.nsh "${deletes}${folders}\n")

execute_process(COMMAND ${at_release_time} ${MAKENSIS} -V2 -DVERSION=${VERSION} -DPUBLISHER=${PUBLISHER} -DCOPYRIGHT=${COPYRIGHT}
                        -DSTAGE=${root}
                        -DUNINSTALL_LIST=${stage}/uninstall-files.nsh -DICON=${ICON}
                        -DOUTFILE=${DIST}/${NAME}-setup.exe ${CMAKE_CURRENT_LIST_DIR}/orvalen.nsi
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "makensis failed")
endif()

# Info-ZIP takes the files in the order given, the folders with a slash,
# and with -X leaves out the owner's ids and the extra time fields; the
# DOS time it writes is the local one, so the zone is UTC.
set(entries ${NAME}/)
foreach(path IN LISTS files)
  if(IS_DIRECTORY ${root}/${path})
    list(APPEND entries ${NAME}/${path}/)
  else()
    list(APPEND entries ${NAME}/${path})
  endif()
endforeach()
list(JOIN entries "\n" entries)
file(WRITE ${stage}/zip-entries.txt "${entries}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -q -X ${DIST}/${NAME}.zip -@
                INPUT_FILE ${stage}/zip-entries.txt
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "making the zip failed")
endif()

set(sums "")
foreach(file ${NAME}-setup.exe ${NAME}.zip)
  file(SHA256 ${DIST}/${file} sum)
  string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE ${DIST}/SHA256SUMS "${sums}")
