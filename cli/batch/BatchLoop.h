#pragma once
// Answers a stream of "DAY MONTH YEAR" lines from standard input, one output
// line per input line, so line N of the output always belongs to line N of
// the input.

#include "cli/io/StandardOutput.h"
#include "engine/CalendarReform.h"
#include "texts/LanguageTexts.h"

#include <cstddef>

namespace orvalen::cli {

// A longer line is answered with an empty line and a note, and the rest of it
// is skipped unread into memory, so no input can make the program grow.
inline constexpr std::size_t kMaxLineBytes = 4096;

// Each date is read in the calendar of reform. Gives the exit status: 0 when every line held a date (valid or not),
// 1 when some line could not be read as one or the streams failed.
int RunBatch(const CalendarReform& reform, Language language, StandardOutput& output);

} // namespace orvalen::cli
