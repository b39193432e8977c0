#pragma once
// Answers a stream of "DAY MONTH YEAR" lines from standard input, one output
// line per input line, so line N of the output always belongs to line N of
// the input.

#include "LanguageTexts.h"

namespace orvalen::cli {

// Gives the exit status: 0 when every line held a date (valid or not),
// 1 when some line could not be read as one or the streams failed.
int RunBatch(Language language);

} // namespace orvalen::cli
