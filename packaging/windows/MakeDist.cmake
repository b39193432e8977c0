# The Windows build's release files, made from an install of it: the
# installer, a zip of the same files, and their SHA-256 sums.
#
#   cmake -DBUILD_DIR=... -DDIST=... -DNAME=orvalen-1.0-windows-x64
#         -DVERSION=1.0 -DPUBLISHER=... -DCOPYRIGHT=... -DICON=... -DMAKENSIS=... -DSTRIP=...
#         -P MakeDist.cmake
set(stage ${BUILD_DIR}/stage)
set(root ${stage}/${NAME})
file(REMOVE_RECURSE ${stage} ${DIST})
file(MAKE_DIRECTORY ${DIST})

# An install of its own, apart from the build's install records.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVALEN_INSTALL_RECORDS=${stage}/records
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${root} --strip
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installing into ${root} failed")
endif()

# The libraries come with their symbols (the compiler's runtime with its
# debugging information too): none is needed to run them.
file(GLOB_RECURSE libraries ${root}/*.dll)
foreach(library IN LISTS libraries)
  execute_process(COMMAND ${STRIP} --strip-unneeded ${library} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${STRIP} failed on ${library}")
  endif()
endforeach()

# The uninstaller removes exactly these files, then their folders once empty.
file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
list(SORT files)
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

execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DPUBLISHER=${PUBLISHER} -DCOPYRIGHT=${COPYRIGHT}
                        -DSTAGE=${root}
                        -DUNINSTALL_LIST=${stage}/uninstall-files.nsh -DICON=${ICON}
                        -DOUTFILE=${DIST}/${NAME}-setup.exe ${CMAKE_CURRENT_LIST_DIR}/orvalen.nsi
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "makensis failed")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DIST}/${NAME}.zip --format=zip ${NAME}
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
