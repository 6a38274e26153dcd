#!/usr/bin/env bash
# Runs every example command of the README and of the manual page as a reader would type it,
# and checks that it plays a whole game: no answer refused, no error, and the closing notice
# on the last screen it shows; and that the transcript the README shows is the one written.
# Usage: documented_examples.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1
source_dir=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The README names the program as built in the source tree, the manual page as installed.
mkdir -p "$scratch/build/app" "$scratch/bin"
ln -s "$program" "$scratch/build/app/monozero"
ln -s "$program" "$scratch/bin/monozero"

failures=0
checked=0

# Runs one example in the scratch folder; its output must end on the closing notice.
check_example() {
  local where=$1 command=$2 output status
  checked=$((checked + 1))
  set +e
  output=$(cd "$scratch" && PATH="$scratch/bin:$PATH" timeout 30 bash -c "$command" 2>&1)
  status=$?
  set -e
  # The last screen: the 25 rows before the final form-feed line, or the whole output when
  # the example keeps only one screen.
  local last_screen
  last_screen=$(printf '%s\n' "$output" | awk '/^\f$/ { n++; next } { rows[n] = rows[n] $0 "\n" }
                                               END { printf "%s", rows[n] != "" ? rows[n] : rows[n-1] }')
  local problem=""
  if [ "$status" -ne 0 ]; then
    problem="ended with status $status"
  elif grep -q 'Redo from start' <<<"$output"; then
    problem="an answer was refused (Redo from start)"
  elif grep -q 'Error [0-9]* occurred' <<<"$output"; then
    problem="it stopped with $(grep -o 'Error [0-9]* occurred' <<<"$output" | head -n 1)"
  elif ! grep -q 'Thank you for playing' <<<"$last_screen"; then
    problem="its last screen is not the closing notice"
  fi
  if [ -n "$problem" ]; then
    echo "FAILED ($where): $command: $problem"
    failures=$((failures + 1))
  else
    echo "ok ($where): $command"
  fi
}

# README: the inline examples that pipe keys into the program.
readme_examples=0
while IFS= read -r command; do
  readme_examples=$((readme_examples + 1))
  check_example README.md "$command"
done < <(grep -o '`[^`]*| build/app/monozero[^`]*`' "$source_dir/README.md" | tr -d '`')

# README: the transcript it shows, line by line, written by the transcript example it names
# with the clock frozen at the time it names (faketime). The example's own text comes before
# the block; the opening screen's text before the shown lines and the closing notice after
# them are left out of it, as the README says.
check_shown_transcript() {
  local command clock shown actual
  checked=$((checked + 1))
  command=$(grep -o '`[^`]*| build/app/monozero --transcript`' "$source_dir/README.md" |
            tr -d '`' | head -n 1 || true)
  clock=$(grep -o 'clock read [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' "$source_dir/README.md" |
          head -n 1 || true)
  clock=${clock#clock read }
  shown=$(awk '/^  ```text$/ { inside = 1; next } inside && /^  ```$/ { exit }
               inside { sub(/^  /, ""); print }' "$source_dir/README.md")
  if [ -z "$command" ] || [ -z "$clock" ] || [ -z "$shown" ]; then
    echo "FAILED (README.md): no transcript example with its clock and its lines"
    failures=$((failures + 1))
    return
  fi
  if ! command -v faketime >/dev/null; then
    checked=$((checked - 1))
    echo "skipped (README.md): the transcript shown, as faketime (the faketime package) is missing"
    return
  fi
  # -f: the time stands still. libfaketime is preloaded ahead of the sanitizers' runtime, which
  # they allow when told.
  actual=$(cd "$scratch" && TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 \
             ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" timeout 30 \
             faketime -f "2000-01-01 $clock" bash -c "$command" 2>&1 |
           awk -v first="$(head -n 1 <<<"$shown")" -v last="$(tail -n 1 <<<"$shown")" \
               '$0 == first { inside = 1 } inside { print } inside && $0 == last { exit }' || true)
  if [ "$actual" = "$shown" ]; then
    echo "ok (README.md): the transcript shown is what $command writes at $clock"
  else
    echo "FAILED (README.md): the transcript shown is not what $command writes at $clock:"
    diff <(printf '%s\n' "$shown") <(printf '%s\n' "$actual") | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}
check_shown_transcript

# The manual page: every line of its example blocks, with the roff escapes undone. The file of
# answers that a later example reads holds the answers of the first one.
man_examples=()
while IFS= read -r line; do
  man_examples+=("$line")
done < <(awk '/^\.EX$/ { inside = 1; next } /^\.EE$/ { inside = 0 } inside' \
           "$source_dir/man/monozero.6" | sed -e 's/\\e/\\/g' -e 's/\\-/-/g')
if [ "${#man_examples[@]}" -gt 0 ]; then
  (cd "$scratch" && bash -c "${man_examples[0]%%|*}" > answers.txt)
fi
for command in "${man_examples[@]}"; do
  check_example monozero.6 "$command"
done

# The README's commands, the lines of its opening block, are the ones CI runs.
while IFS= read -r command; do
  checked=$((checked + 1))
  if grep -qF "run_readme_command '$command'" "$source_dir/.ci/run"; then
    echo "ok (README.md): CI runs $command"
  else
    echo "FAILED (README.md): .ci/run does not run the README's command: $command"
    failures=$((failures + 1))
  fi
done < <(awk '/^```sh$/ { inside = 1; next } /^```$/ { exit } inside { print }' "$source_dir/README.md")

if [ "$readme_examples" -eq 0 ] || [ "${#man_examples[@]}" -eq 0 ]; then
  echo "FAILED: found $readme_examples README example(s) and ${#man_examples[@]} in the manual page"
  exit 1
fi
echo "$checked example(s), $failures failed"
[ "$failures" -eq 0 ]
