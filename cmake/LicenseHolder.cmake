# ORVALEN_LICENSE_HOLDER ("2026 Travimex") and ORVALEN_LICENSE_TEXT, from
# LICENSE's "Copyright (c) ..." line and the licence text after it, and
# ORVALEN_PUBLISHER, the holder without the years ("Travimex").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line followed by the licence text")
endif()
set(ORVALEN_LICENSE_HOLDER "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" ORVALEN_LICENSE_TEXT)
string(REGEX REPLACE "^[0-9, -]+ " "" ORVALEN_PUBLISHER "${ORVALEN_LICENSE_HOLDER}")
