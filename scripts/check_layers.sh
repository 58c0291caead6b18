#!/usr/bin/env bash
# Checks that dependencies point one way:
#   engine <- platform <- state <- revora <- frontend <- gameplay <- level <- content <- app
# and that display depends on the engine only and is used only by app.
#
# 1. No source file includes a header of a higher layer (tests/<layer>/ count as <layer>; bench/
#    as app). Includes are read as the compiler would find them: from the repository root
#    ("engine/core/World.h") or relative to the including file ("../revora/Revora.h").
# 2. A header under X/internal/ is private to folder X: it is included only from X/ (its
#    subfolders too) and from the tests of X's layer (tests/<layer>/).
# 3. Each library's CMake link line (tb_library(NAME DEPS ...)) names only lower layers, and links,
#    directly or through those, every layer its sources include; app's link lines likewise.
#
# Usage: check_layers.sh [ROOT]   (default: the repository this script is in)
# Prints one line per offence and exits 1 when there is any.
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
root="$(cd "$root" && pwd)"

layers=(engine platform state revora frontend gameplay level content app)
declare -A rank=()
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
rank[display]=-1  # beside the chain: see allowed()

offences=0
offend() {
  echo "layering: $*"
  offences=$((offences + 1))
}

# The layer a repository-relative path belongs to, or nothing, in $layer (no subshell: this runs
# once per include).
layer_of() {
  local top="${1%%/*}"
  case "$top" in
    tests) local rest="${1#tests/}"; top="${rest%%/*}" ;;
    bench) top=app ;;
  esac
  layer=""
  [[ -n "${rank[$top]+x}" ]] && layer="$top"
  return 0
}

# May code of layer $1 use layer $2?
allowed() {
  local from="$1" to="$2"
  [[ "$from" == "$to" ]] && return 0
  [[ "$to" == display ]] && { [[ "$from" == app ]]; return; }
  [[ "$from" == display ]] && { [[ "$to" == engine ]]; return; }
  ((${rank[$to]} <= ${rank[$from]}))
}

why() {
  local from="$1" to="$2"
  if [[ "$to" == display ]]; then
    echo "display is used only by app"
  elif [[ "$from" == display ]]; then
    echo "display depends on the engine only"
  else
    echo "$to is above $from"
  fi
}

# ---- 1. and 2. includes ---------------------------------------------------------------------

declare -A uses=()  # "from to" -> the first include that shows it, for the link check

scan_dirs=()
for d in "${layers[@]}" display tests bench; do [[ -d "$root/$d" ]] && scan_dirs+=("$root/$d"); done

# One line per include: "path:line:text", paths relative to the root.
include_lines() {
  ((${#scan_dirs[@]})) || return 0
  (cd "$root" && grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${scan_dirs[@]#"$root"/}" | sort -t: -k1,1 -k2,2n) || true
}

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">]'
while IFS= read -r entry; do
  rel="${entry%%:*}"
  rest="${entry#*:}"
  lineno="${rest%%:*}"
  line="${rest#*:}"
  layer_of "$rel"
  from="$layer"
  [[ -z "$from" ]] && continue
  [[ "$line" =~ $include_re ]] || continue
  inc="${BASH_REMATCH[1]}"
  dir="${rel%/*}"
  if [[ "$inc" == *..* || ( "$line" == *\"* && -e "$root/$dir/$inc" ) ]]; then
    # Relative to the including file.
    resolved="$(realpath -m --relative-to="$root" "$root/$dir/$inc")"
    [[ "$resolved" == ../* ]] && continue
  else
    resolved="$inc"
  fi
  layer_of "$resolved"
  target="$layer"
  if [[ -n "$target" && "$resolved" == */internal/* ]]; then
    owner="${resolved%%/internal/*}"
    if [[ "$rel" != "$owner"/* && "$rel" != "tests/$target/"* ]]; then
      offend "$rel:$lineno includes \"$inc\": $owner/internal/ is private to $owner"
    fi
  fi
  [[ -z "$target" || "$target" == "$from" ]] && continue
  # tests/<layer>/ and bench/ files are programs of their own; only the libraries' sources
  # decide what a library must link.
  if [[ "$rel" != tests/* && "$rel" != bench/* && -z "${uses["$from $target"]+x}" ]]; then
    uses["$from $target"]="$rel:$lineno"
  fi
  if ! allowed "$from" "$target"; then
    offend "$rel:$lineno includes \"$inc\": $(why "$from" "$target")"
  fi
done < <(include_lines)

# ---- 3. link lines ---------------------------------------------------------------------------

declare -A deps=()  # layer -> the layers its link line names

# The layer names among the words of a CMake file's link statements (a library's objects built
# into another target, $<TARGET_OBJECTS:display>, count as linking it).
link_words() {
  tr '\n' ' ' <"$1" | grep -oE '(tb_library|target_link_libraries|foreach|add_library)[[:space:]]*\([^)]*\)' |
    tr -s '()<>:$[:space:]' '\n' | grep -xE "$(IFS='|'; echo "${layers[*]}|display")" || true
}

for layer in "${layers[@]}" display; do
  cm="$root/$layer/CMakeLists.txt"
  [[ -f "$cm" ]] || continue
  named=""
  if [[ "$layer" == app ]]; then
    named="$(link_words "$cm" | grep -vx app | sort -u | tr '\n' ' ')"
  else
    lib_line="$(tr '\n' ' ' <"$cm" | grep -oE 'tb_library[[:space:]]*\([^)]*\)' | head -1 || true)"
    if [[ -z "$lib_line" ]]; then
      offend "$layer/CMakeLists.txt has no tb_library(...) line"
      continue
    fi
    read -r -a words <<<"$(echo "$lib_line" | tr -s '()' '  ')"
    in_deps=0
    for w in "${words[@]:2}"; do
      [[ "$w" == DEPS ]] && { in_deps=1; continue; }
      ((in_deps)) || continue
      [[ -n "${rank[$w]+x}" ]] && named+="$w "
    done
  fi
  deps[$layer]="$named"
  for dep in $named; do
    [[ "$dep" == "$layer" ]] && continue
    allowed "$layer" "$dep" || offend "$layer/CMakeLists.txt links $dep: $(why "$layer" "$dep")"
  done
done

# Everything a layer reaches through its link line.
closure() {
  local start="$1" seen=" " todo=("$1") cur d
  while ((${#todo[@]})); do
    cur="${todo[0]}"
    todo=("${todo[@]:1}")
    for d in ${deps[$cur]:-}; do
      [[ "$seen" == *" $d "* ]] && continue
      seen+="$d "
      todo+=("$d")
    done
  done
  echo "$seen"
}

for key in "${!uses[@]}"; do
  from="${key% *}"
  to="${key#* }"
  [[ -n "${deps[$from]+x}" ]] || continue  # no CMake file of its own
  allowed "$from" "$to" || continue        # already reported as an upward include
  reach="$(closure "$from")"
  [[ "$reach" == *" $to "* ]] || offend "$from/CMakeLists.txt does not link $to, which ${uses[$key]} includes"
done

if ((offences)); then
  echo "layering: $offences offence(s); dependencies point one way: ${layers[*]} (display: engine only, used by app)"
  exit 1
fi
echo "layering: ok"
