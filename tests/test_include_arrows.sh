#!/usr/bin/env bash
# Every include of our own headers names its folder from the source root, and
# points only where the folders' arrows allow (docs/DEVELOPING.md, "Where
# things are"): a folder may include itself and the folders listed for it.
set -euo pipefail
ROOT=$1

declare -A ALLOWED=(
  [engine]=""
  [texts]="engine"
  [aviclip]=""
  [cli]="texts engine"
  [platform/accessibility]=""
  [platform/windowsystem]="engine"
  [platform/application]="platform/accessibility platform/windowsystem"
  [platform/controls]="platform/accessibility aviclip texts engine"
  [assets]=""
  [ui]="platform/accessibility platform/controls platform/windowsystem platform/application assets texts engine"
  # Tests and benchmarks may include anything, but by its full path.
  [tests]="*"
  [bench]="*"
)

faults=0
fault() { echo "FAIL: $*"; faults=$((faults + 1)); }

# The folder a file belongs to: platform's rooms, or the top folder.
folder_of() {
  case $1 in
    platform/*/*) local room=${1#platform/}; echo "platform/${room%%/*}" ;;
    *) echo "${1%%/*}" ;;
  esac
}

for folder in "${!ALLOWED[@]}"; do
  [ -d "$ROOT/$folder" ] || fault "$folder: no such folder"
done

# Every source file, in whichever subfolder, under its folder's rule.
while IFS= read -r -d '' file; do
  source_file=${file#"$ROOT"/}
  folder=$(folder_of "$source_file")
  [ -n "${ALLOWED[$folder]+set}" ] || { fault "$source_file: its folder $folder has no rule here"; continue; }
  while IFS= read -r included; do
    case $included in *.moc) continue ;; esac
    if [ ! -f "$ROOT/$included" ]; then
      fault "$source_file includes \"$included\", which is not a path from the source root"
      continue
    fi
    target=$(folder_of "$included")
    [ "$target" = "$folder" ] || [ "${ALLOWED[$folder]}" = "*" ] && continue
    case " ${ALLOWED[$folder]} " in
      *" $target "*) ;;
      *) fault "$source_file includes $included: $folder may not include $target" ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(printf '%s\n' "${!ALLOWED[@]}" | cut -d/ -f1 | sort -u |
           while read -r top; do find "$ROOT/$top" \( -name '*.h' -o -name '*.cpp' \) -print0; done)

[ "$faults" -eq 0 ] || { echo "$faults include(s) break the folders' rules"; exit 1; }
echo "every include names its folder and follows the arrows"
