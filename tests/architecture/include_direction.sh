#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a folder above its own. The folders stand in layers:
#   app → handlers → state → radio, lyrics, playback → wrappers, objects → platform
# and each may include its own folder and those beneath it, never one beside or above it.
set -euo pipefail
src=${1:?usage: include_direction.sh SRC_DIR}

allowed_for() {
  case $1 in
    platform) echo "platform" ;;
    wrappers | objects) echo "$1 platform" ;;
    radio | lyrics | playback) echo "$1 wrappers objects platform" ;;
    state) echo "state radio lyrics playback wrappers objects platform" ;;
    handlers) echo "handlers state radio lyrics playback wrappers objects platform" ;;
    app) echo "app handlers state radio lyrics playback wrappers objects platform" ;;
    *) return 1 ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  folder=${file#"$src"/}
  folder=${folder%%/*}
  if ! allowed=$(allowed_for "$folder"); then
    echo "$file: folder '$folder' has no place in the layers" >&2
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    # A quoted header without a folder is a generated file (a moc output).
    [[ $target == */* ]] || continue
    included=${target%%/*}
    if [[ " $allowed " != *" $included "* ]]; then
      echo "$file:$line: '$folder' may not include \"$target\"" >&2
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
exit $status
