# What the benchmark scripts share (sourced, not run): one shape for a figure,
# medians, paired ratios and the machine's load.
#
#   figure NAME VALUE TARGET [DETAIL]
# prints one line, "NAME: VALUE (target TARGET) ok|MISSED; DETAIL; load L",
# where TARGET is a comparison and a number ("<= 0.7", "< 10"), L the load
# average over the last minute as it is now, and a VALUE that is not a
# number is MISSED. Every figure of bench/run goes through it:
#   figure "start-up against dialog" "$ratio" "<= 1.0" "$ours ms against $theirs ms"
# A figure shown for comparison, held to no target, goes through
#   reading NAME VALUE [DETAIL]
# which prints "NAME: VALUE (no target); DETAIL; load L".

figure() {
  local name=$1 value=$2 target=$3 detail=${4:-}
  local verdict
  verdict=$(awk -v v="$value" -v t="$target" 'BEGIN {
    split(t, part, " "); op = part[1]; limit = part[2] + 0
    if (v !~ /^-?[0-9]+(\.[0-9]+)?$/) { print "MISSED"; exit }
    v += 0
    ok = (op == "<=") ? v <= limit : (op == "<") ? v < limit : (op == ">=") ? v >= limit : v > limit
    print ok ? "ok" : "MISSED" }')
  printf '%s: %s (target %s) %s%s; load %s\n' "$name" "$value" "$target" "$verdict" \
    "${detail:+; $detail}" "$(load_now)"
}

reading() {
  local name=$1 value=$2 detail=${3:-}
  printf '%s: %s (no target)%s; load %s\n' "$name" "$value" "${detail:+; $detail}" "$(load_now)"
}

# The load average over the last minute.
load_now() { cut -d' ' -f1 /proc/loadavg; }

# The machine as the figures meet it: the three load averages and the cores.
machine_line() {
  read -r one five fifteen _ </proc/loadavg
  echo "machine: load average $one $five $fifteen (1, 5, 15 min) on $(nproc) cores"
}

# The median of numbers, one per line.
median() { sort -g | awk '{a[NR] = $1} END {if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# The median of the ratios a/b of pairs "a b", one pair per line, measured
# side by side: each pair sees the machine as it was at the time, so a load
# that comes and goes moves both of a pair, not the ratio.
paired_ratio() { awk '$2 > 0 {printf "%.6f\n", $1 / $2}' | median; }

# The value of key=value in a line of figures.
field() { sed -n "s/.*\\b$1=\\([0-9.]*\\).*/\\1/p"; }

# The values of two keys in each line of figures, "a b", as paired_ratio takes them.
pair_of() { while read -r line; do echo "$(echo "$line" | field "$1") $(echo "$line" | field "$2")"; done; }

# dialog showing a box of the title screen's text: the start-up a user knows,
# that the program's start-up and its result page are measured against.
dialog_box=(dialog --msgbox "This program computes the values of the components required to build a schmitt trigger using an op-amp as the active device." 12 45)
