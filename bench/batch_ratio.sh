#!/usr/bin/env bash
# Times orvalen-weekday's batch mode against the streaming reference (the
# least a tool reading dates from a stream has to do) and against GNU date,
# over the same random dates (years 1..9999, so all three can read them);
# and its batch with --reform (1752 unless BATCH_RATIO_REFORM says otherwise)
# against its own Gregorian batch.
# Usage: bench/batch_ratio.sh [path/to/orvalen-weekday [path/to/weekday-stream-reference]]
# Builds nothing; use a Release build (see bench/README.md).
set -euo pipefail

tool=${1:-build/bin/orvalen-weekday}
reference=${2:-$(dirname "$tool")/weekday-stream-reference}
lines=${BATCH_RATIO_LINES:-1000000}
rounds=${BATCH_RATIO_ROUNDS:-11}
reform=${BATCH_RATIO_REFORM:-1752}

for program in "$tool" "$reference"; do
    if [[ ! -x $program ]]; then
        echo "not an executable: $program (build orvalen-weekday and weekday-stream-reference first)" >&2
        exit 2
    fi
done

# The same conditions for every side: no time-zone file to look up per date,
# no locale tables, English names.
export LC_ALL=C TZ=UTC
unset LANG LC_MESSAGES LANGUAGE

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# MINSTD (Park-Miller) instead of awk's rand(), so every awk gives the same
# dates; its products stay below 2^53 and are exact in awk's doubles.
awk -v n="$lines" -v ours="$work/dates.dmy" -v gnu="$work/dates.iso" '
    function next_random() { seed = (seed * 48271) % 2147483647; return seed }
    function leap(y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0) }
    BEGIN {
        seed = 20240611
        split("31 28 31 30 31 30 31 31 30 31 30 31", length_of)
        for (i = 0; i < n; i++) {
            year = 1 + next_random() % 9999
            month = 1 + next_random() % 12
            days = length_of[month] + (month == 2 && leap(year))
            day = 1 + next_random() % days
            print day, month, year > ours
            printf "%04d-%02d-%02d\n", year, month, day > gnu
        }
    }'

# Microseconds since the epoch, without starting a process.
now_us() { local t=${EPOCHREALTIME/[.,]/}; echo $((10#$t)); }

# run NAME: one timed run of that side, its output to $work/NAME.out, its
# time in microseconds appended to $work/NAME.times.
run() {
    local start end
    start=$(now_us)
    case $1 in
        ours) "$tool" < "$work/dates.dmy" > "$work/ours.out" ;;
        reform) "$tool" --reform "$reform" < "$work/dates.dmy" > "$work/reform.out" ;;
        reference) "$reference" < "$work/dates.dmy" > "$work/reference.out" ;;
        date) date -f "$work/dates.iso" +%A < /dev/null > "$work/date.out" ;;
    esac
    end=$(now_us)
    echo $((end - start)) >> "$work/$1.times"
}

# Interleaved, with the order turned each round, so a busy spell on a shared
# machine falls on every side alike.
sides=(ours reform reference date)
for ((r = 0; r < rounds; r++)); do
    for ((k = 0; k < ${#sides[@]}; k++)); do
        run "${sides[(r + k) % ${#sides[@]}]}"
    done
done

for side in "${sides[@]}"; do
    count=$(wc -l < "$work/$side.out")
    if [[ $count -ne $lines ]]; then
        echo "$side produced $count lines, expected $lines" >&2
        exit 1
    fi
done
# The Gregorian three must give the same names, or they did not do the same work.
for side in reference date; do
    if ! cmp -s "$work/ours.out" "$work/$side.out"; then
        echo "orvalen-weekday and $side disagree: $(cmp "$work/ours.out" "$work/$side.out" || true)" >&2
        exit 1
    fi
done

# Before 1752 a sixth of the dates are Julian and answer otherwise: equal
# outputs would mean the option was not taken.
if [[ $reform != gregorian ]] && cmp -s "$work/ours.out" "$work/reform.out"; then
    echo "--reform $reform answered every date as the Gregorian batch did" >&2
    exit 1
fi

median() { sort -n "$work/$1.times" | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }
ours=$(median ours)
reference_time=$(median reference)
date_time=$(median date)
reform_time=$(median reform)

echo "dates: $lines; $rounds interleaved rounds; medians; LC_ALL=C TZ=UTC; outputs to files, identical"
awk -v o="$ours" -v r="$reference_time" -v d="$date_time" -v f="$reform_time" -v when="$reform" 'BEGIN {
    printf "orvalen-weekday:           %9.1f ms\n", o / 1000
    printf "  ... --reform %-10s   %9.1f ms\n", when ":", f / 1000
    printf "weekday-stream-reference:  %9.1f ms\n", r / 1000
    printf "date -f FILE +%%A:          %9.1f ms\n", d / 1000
    printf "orvalen-weekday / reference: %.3f  (goal: at most 1.10)\n", o / r
    printf "orvalen-weekday / date:      %.3f  (date takes %.1fx as long)\n", o / d, d / o
    printf "--reform %s / Gregorian:   %.3f  (goal: at most 1.10)\n", when, f / o
}'
