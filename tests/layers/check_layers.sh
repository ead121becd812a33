#!/usr/bin/env bash
# Checks the include lines of the core against its layers: a folder includes
# only the folders below it (and itself), never a platform header, and from
# the system only the C++ standard library. Usage: check_layers.sh [ROOT]
# Prints each offending line and fails when there is one.
set -uo pipefail
root=${1:-$(dirname "$0")/../..}

# A folder, and the include prefixes its files may use.
rules=(
  "ports:ports/"
  "screen:ports/ screen/"
  "model:ports/ screen/ model/"
  "entry:ports/ screen/ model/ entry/"
  "design:ports/ screen/ model/ design/"
  "present:ports/ screen/ model/ design/ present/"
  "app:ports/ screen/ model/ entry/ design/ present/ app/"
)

found=0
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  read -r -a allowed <<<"${rule#*:}"
  [ -d "$root/$folder" ] || continue
  while IFS= read -r -d '' file; do
    while IFS= read -r hit; do
      line=${hit%%:*}
      text=${hit#*:}
      name=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*//' <<<"$text")
      verdict=
      case $name in
        \<*\>)
          # The standard library's headers have neither a folder nor a suffix.
          [[ $name =~ ^\<[a-z_0-9]+\>$ ]] || verdict="a system header outside the C++ standard library"
          ;;
        \"*/*\")
          path=${name:1:-1}
          verdict="a header of a layer $folder/ may not include"
          for prefix in "${allowed[@]}"; do
            [[ $path == "$prefix"* ]] && verdict=
          done
          ;;
      esac
      if [ -n "$verdict" ]; then
        echo "${file#"$root"/}:$line: includes $name, $verdict"
        found=1
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
  done < <(find "$root/$folder" \( -name '*.cpp' -o -name '*.h' \) -print0)
done
exit $found
