# The one configure-and-build step of scripts/prepare, scripts/sanitize and
# scripts/fuzz. Sourced, not run:
#   build_tree DIR LABEL [CONFIGURE_OPTION...] [-- TARGET...]
# configures DIR (when it has no cache yet, or when one of the project's own
# -DKELVORAN_...=VALUE options differs from its cache), builds it (every target, or the ones named) and
# keeps the build's output in DIR/last-build.log. While it builds, a terminal
# on standard error shows LABEL and the build's progress on one line. On a
# failure it prints the errors and where the log is, and fails.

build_tree() {
  local dir=$1 label=$2
  shift 2
  local options=() targets=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  targets=("$@")

  local configure=no option name value
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    configure=yes
  else
    for option in "${options[@]}"; do
      [[ $option =~ ^-D(KELVORAN_[A-Za-z0-9_]+)(:[A-Z]+)?=(.*)$ ]] || continue
      name=${BASH_REMATCH[1]} value=${BASH_REMATCH[3]}
      grep -qxE "$name(:[A-Z]+)?=$(printf '%s' "$value" | sed 's/[].[*^$\\/]/\\&/g')" \
        "$dir/CMakeCache.txt" || configure=yes
    done
  fi
  mkdir -p "$dir"
  local log=$dir/last-build.log
  if [ $configure = yes ]; then
    printf '%s: configuring %s/ (the log is %s)\n' "$label" "$dir" "$log" >&2
    if ! cmake -S . -B "$dir" "${options[@]}" >"$log" 2>&1; then
      grep -E 'Error|error' -A3 "$log" | head -40 >&2 || true
      echo "$label: configuring $dir/ failed; the whole log is in $log" >&2
      return 1
    fi
  fi

  local build=(cmake --build "$dir" -j"$(nproc)")
  [ ${#targets[@]} -gt 0 ] && build+=(--target "${targets[@]}")
  local status=0
  if [ -t 2 ]; then
    # The progress is the percentage that each step of the build starts with.
    { "${build[@]}" 2>&1 || echo $? >"$dir/last-build.status"; } | tee -a "$log" |
      while IFS= read -r line; do
        if [[ $line =~ ^\[\ *([0-9]+)%\]\ (Building|Linking|Generating) ]]; then
          printf '\r\033[K%s: building, %s%%' "$label" "${BASH_REMATCH[1]}" >&2
        fi
      done
    printf '\r\033[K' >&2
    if [ -f "$dir/last-build.status" ]; then
      status=$(cat "$dir/last-build.status")
      rm -f "$dir/last-build.status"
    fi
  else
    "${build[@]}" >>"$log" 2>&1 || status=$?
  fi
  if [ "$status" != 0 ]; then
    grep -E 'error|Error' "$log" | head -40 >&2 || true
    echo "$label: the build failed; the whole log is in $log" >&2
    return 1
  fi
  grep -E 'warning:' "$log" | head -20 >&2 || true
}
