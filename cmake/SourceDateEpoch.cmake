# The time a build stamps into what it makes (rcc's time of each resource,
# the PE header of each Windows program): SOURCE_DATE_EPOCH as the caller
# sets it when CMake configures, or else the date of packaging/changelog's
# newest entry, as scripts/common.sh's changelog_epoch reads it. Two builds
# of one source then make the same files, whenever and wherever they run.
#
# Sets ORVALEN_SOURCE_DATE_EPOCH and hands it to every custom command (rcc
# among them) and, on Windows, to every link.

# orvalen_changelog_epoch(VARIABLE CHANGELOG): the seconds since 1970 of the
# first trailer line (" -- NAME <MAIL>  DATE") of a Debian changelog, its
# DATE in the form "Tue, 15 Dec 2026 12:00:00 +0000".
function(orvalen_changelog_epoch variable changelog)
  file(STRINGS ${changelog} trailers REGEX "^ -- .*>  ")
  if(NOT trailers)
    message(FATAL_ERROR "${changelog} has no dated entry")
  endif()
  list(GET trailers 0 trailer)
  set(number "0*([0-9]+)")
  if(NOT trailer MATCHES ">  [A-Za-z]*,? ?${number} ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ${number}:${number}:${number} ([-+])${number}([0-9][0-9])$")
    message(FATAL_ERROR "${changelog}: no date in \"${trailer}\"")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${CMAKE_MATCH_2} month)
  if(month EQUAL -1)
    message(FATAL_ERROR "${changelog}: no month \"${CMAKE_MATCH_2}\" in \"${trailer}\"")
  endif()
  set(year ${CMAKE_MATCH_3})
  # Leading zeros ("08") are left out by the match and below: math() would
  # take them for octal.
  math(EXPR clock "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
  set(offset_sign ${CMAKE_MATCH_7})
  set(offset_hours ${CMAKE_MATCH_8})
  string(REGEX REPLACE "^0([0-9])$" "\\1" offset_minutes ${CMAKE_MATCH_9})
  math(EXPR offset "${offset_sign}(${offset_hours} * 3600 + ${offset_minutes} * 60)")
  # Days since 1970-01-01 of a Gregorian date, counted in years that begin
  # on 1 March, so that the leap day ends a year (H. Hinnant's
  # days_from_civil, for years from 1 on).
  if(month LESS 2)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ((${month} + 10) % 12) + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR seconds "(${era} * 146097 + ${day_of_era} - 719468) * 86400 + ${clock} - ${offset}")
  set(${variable} ${seconds} PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE)
  if("$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(ORVALEN_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
  else()
    orvalen_changelog_epoch(ORVALEN_SOURCE_DATE_EPOCH ${PROJECT_SOURCE_DIR}/packaging/changelog)
  endif()
  # A build step sees the time CMake saw, whatever environment the build
  # itself runs in.
  set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
               "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ORVALEN_SOURCE_DATE_EPOCH}")
  if(WIN32)
    # GNU ld writes the time it runs into each PE header, but this one where
    # SOURCE_DATE_EPOCH is set.
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ORVALEN_SOURCE_DATE_EPOCH})
  endif()
endif()
