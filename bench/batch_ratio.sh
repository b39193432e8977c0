#!/usr/bin/env bash
# Compares the batch throughput of orvalen-weekday with GNU date over the same
# one million random dates (years 1..9999, so date can read them too).
# Usage: bench/batch_ratio.sh [path/to/orvalen-weekday]   (builds nothing)
set -euo pipefail

tool=${1:-build/bin/orvalen-weekday}
lines=1000000
runs=3

if [[ ! -x $tool ]]; then
    echo "not an executable: $tool (build the orvalen-weekday target first)" >&2
    exit 2
fi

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

now() { date +%s.%N; }

# Prints the best wall time of $runs runs of the given command, which reads
# $in on standard input and writes $out.
best_time() {
    local in=$1 out=$2; shift 2
    local best="" start end elapsed
    for ((r = 0; r < runs; r++)); do
        start=$(now)
        "$@" < "$in" > "$out"
        end=$(now)
        elapsed=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }')
        if [[ -z $best ]] || awk -v a="$elapsed" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$elapsed
        fi
    done
    echo "$best"
}

ours_time=$(best_time "$work/dates.dmy" "$work/ours.out" "$tool")
date_time=$(best_time /dev/null "$work/date.out" env LC_ALL=C date -f "$work/dates.iso" +%A)

for out in ours date; do
    count=$(wc -l < "$work/$out.out")
    if [[ $count -ne $lines ]]; then
        echo "$out produced $count lines, expected $lines" >&2
        exit 1
    fi
done

# Every 997th answer (about a thousand) must name the same weekday.
sample_mismatches=$(paste -d ' ' "$work/ours.out" "$work/date.out" |
    awk 'NR % 997 == 1 { checked++; if ($1 != $2) bad++ } END { print bad + 0 " of " checked }')
if [[ ${sample_mismatches%% *} -ne 0 ]]; then
    echo "weekday names disagree on $sample_mismatches sampled lines" >&2
    exit 1
fi

echo "dates:            $lines (best of $runs runs each)"
echo "orvalen-weekday:  ${ours_time} s"
echo "date -f ... +%A:  ${date_time} s"
echo "sample agreement: 0 mismatches in ${sample_mismatches#* of } lines"
awk -v o="$ours_time" -v d="$date_time" 'BEGIN { printf "ratio:            %.1fx faster\n", d / o }'
