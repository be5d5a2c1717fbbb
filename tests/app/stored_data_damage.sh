#!/bin/sh
# A player's data folder after damage: the stored settings (settings.db) and the backend service's
# database (backend.db) are emptied, lose their -wal, or are overwritten with random bytes between
# two runs of the program, or emptied after the program was killed mid-run. The next run must find
# the save intact, or keep the damaged files aside with one line saying so; no -wal is ever lost,
# and a clean exit leaves everything in the main file with an empty -wal.
# usage: stored_data_damage.sh PATH/TO/quillbit PATH/TO/quillbit-backend WORK-FOLDER
set -eu
game=$1
operator=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# One headless run of the start-up road; prints the scene numbers it passed, keeps stderr in $2.
road() {
  "$game" --headless --seconds 20 --accept-terms --data-dir "$1" 2>"$2" | grep '^scene' | cut -d' ' -f2 | tr '\n' ' '
}

# The backend's accounts with their creation stamps: a new account after damage has a new stamp.
accounts() {
  "$operator" --db "$1/backend.db" accounts 2>/dev/null | grep '"inDate"' | tr -d ' \n'
}

size() { wc -c <"$1" | tr -d ' '; }

# A clean exit: every value in the main file, the -wal empty.
base=$work/base
first=$(road "$base" "$work/base.log")
[ "$first" = "0 1 2 3 " ] || fail "first run passed scenes '$first'"
id=$(accounts "$base")
[ -n "$id" ] || fail "no device account after the first run"
for file in settings.db backend.db; do
  [ ! -e "$base/$file-wal" ] || [ "$(size "$base/$file-wal")" -le 4096 ] || fail "$file-wal is large after a clean exit"
  grep -q "checkpointed and closed" "$work/base.log" || fail "no close line in the log"
done
grep -aq 'User1' "$base/settings.db" || fail "settings.db does not hold the profile after a clean exit"
mkdir "$work/main-only" && cp "$base/backend.db" "$work/main-only/"
[ "$(accounts "$work/main-only")" = "$id" ] || fail "backend.db does not hold the account after a clean exit"

# The damage cases, one folder each: the second run's road tells a kept save (0 2 3) from a new
# player (0 1 2 3); a new player must come with the damaged files kept aside and one line.
check_damaged() {  # case folder, file, log
  lines=$(grep -c "is damaged\|are damaged" "$3" || true)
  [ "$lines" = 1 ] || fail "$1: $lines damage lines for $2"
  grep "damaged" "$3" | grep -q "$2" || fail "$1: the damage line does not name $2"
  ls "$work/$1/$2".bad-* >/dev/null 2>&1 || fail "$1: $2 was not kept aside"
}

for file in settings.db backend.db; do
  for damage in emptied no-wal random; do
    case_name=$file-$damage
    cp -r "$base" "$work/$case_name"
    folder=$work/$case_name
    case $damage in
      emptied) truncate -s 0 "$folder/$file" ;;
      no-wal) rm -f "$folder/$file-wal" ;;
      random) head -c "$(size "$folder/$file")" /dev/urandom >"$folder/$file" ;;
    esac
    second=$(road "$folder" "$work/$case_name.log")
    if [ "$file" = settings.db ]; then
      intact=$([ "$second" = "0 2 3 " ] && echo yes || echo no)
    else
      intact=$([ "$(accounts "$folder")" = "$id" ] && echo yes || echo no)
    fi
    if [ "$damage" = no-wal ]; then
      [ "$intact" = yes ] || fail "$case_name: the save was lost (scenes '$second')"
    elif [ "$intact" = no ]; then
      check_damaged "$case_name" "$file" "$work/$case_name.log"
    fi
    echo "$case_name: scenes '$second', save intact: $intact"
  done
done

# Killed mid-run, then emptied: the -wal holds the commits since the last checkpoint and must be
# kept aside byte for byte with the emptied file.
for file in settings.db backend.db; do
  case_name=$file-killed
  folder=$work/$case_name
  cp -r "$base" "$folder"
  # On the real clock (no --headless and no display) the run lasts long enough to be killed.
  DISPLAY= WAYLAND_DISPLAY= "$game" --seconds 60 --accept-terms --data-dir "$folder" >/dev/null 2>&1 &
  pid=$!
  waited=0
  while [ "$(size "$folder/$file-wal")" -le 32 ] && [ $waited -lt 200 ]; do  # 32: the header alone
    sleep 0.1
    waited=$((waited + 1))
  done
  kill -9 $pid
  wait $pid 2>/dev/null || true
  journal=$(size "$folder/$file-wal")
  [ "$journal" -gt 32 ] || fail "$case_name: nothing reached the -wal before the kill"
  truncate -s 0 "$folder/$file"
  road "$folder" "$work/$case_name.log" >/dev/null
  check_damaged "$case_name" "$file" "$work/$case_name.log"
  kept=$(ls "$folder/$file".bad-*-wal 2>/dev/null | head -n 1)
  if [ -z "$kept" ] || [ "$(size "$kept")" != "$journal" ]; then
    fail "$case_name: the -wal of $journal bytes was not kept aside whole"
  fi
  echo "$case_name: a -wal of $journal bytes kept aside as $(basename "${kept:-none}")"
done

[ $failures = 0 ] || exit 1
echo "stored data damage: every case passed"
