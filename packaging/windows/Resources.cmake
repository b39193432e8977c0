# Each Windows executable's resource: icon, manifest and the version
# information Explorer's Properties show. Sets ORVALEN_PROGRAM_RESOURCE and
# ORVALEN_WEEKDAY_RESOURCE, for the targets to add to their sources, and
# the names of the release files (packaging/windows/CMakeLists.txt).
include(${PROJECT_SOURCE_DIR}/cmake/LicenseHolder.cmake)
set(ORVALEN_ICON_FILE ${PROJECT_SOURCE_DIR}/assets/orvalen.ico)
set(ORVALEN_MANIFEST_FILE ${CMAKE_CURRENT_LIST_DIR}/orvalen.manifest)

function(orvalen_windows_resource variable name description)
  set(resource_name ${name})
  set(resource_file_name ${name}.exe)
  set(resource_description "${description}")
  set(rc ${PROJECT_BINARY_DIR}/resources/${name}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${rc} @ONLY)
  # The icon and manifest are read by the resource compiler, not by CMake.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ORVALEN_ICON_FILE};${ORVALEN_MANIFEST_FILE}")
  set(${variable} ${rc} PARENT_SCOPE)
endfunction()

orvalen_windows_resource(ORVALEN_PROGRAM_RESOURCE orvalen "Orvalen: the day of the week of any date")
orvalen_windows_resource(ORVALEN_WEEKDAY_RESOURCE orvalen-weekday "Orvalen's weekday of a date, for scripts and terminals")

set(ORVALEN_WINDOWS_DIST_NAME orvalen-${PROJECT_VERSION}-windows-x64)
set(ORVALEN_WINDOWS_DIST_DIR ${PROJECT_BINARY_DIR}/dist)
