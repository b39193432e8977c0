#!/usr/bin/env bash
# appstream_validate.sh validate FILE | validate-tree FOLDER
#
# appstreamcli's validation as the distribution runs it, with one finding
# made a note: the program has no web page of its own, so its metadata names
# no homepage. appstream 1.0 warns of that (url-homepage-missing) and fails
# the validation; 0.16 does not know the check, and refuses to be told of it.
set -u
command=${1:?usage: appstream_validate.sh validate FILE | validate-tree FOLDER}
target=${2:?usage: appstream_validate.sh validate FILE | validate-tree FOLDER}

output=$(appstreamcli "$command" --no-net --override=url-homepage-missing=info "$target" 2>&1)
status=$?
if grep -q "'url-homepage-missing' is not recognized" <<<"$output"; then
  output=$(appstreamcli "$command" --no-net "$target" 2>&1)
  status=$?
fi
printf '%s\n' "$output"
exit "$status"
