#!/bin/sh
# kill -9 rounds: a writer makes numbered writes over HTTP and notes each one the server
# acknowledged; the server is killed with SIGKILL at a random moment and started again on the same
# file. Every acknowledged write must be there afterwards, and the file must pass its check.
# usage: backend_kill_rounds.sh PATH/TO/quillbit-backend WORK-FOLDER [ROUNDS]
set -eu
operator=$1
work=$2
rounds=${3:-5}
rm -rf "$work"
mkdir -p "$work"
db="$work/server.db"

. "$(dirname "$0")/backend_server.sh"
start() { start_server "$operator" "$db" "$work/serve.out"; }

call() {  # NAME JSON [SESSION]
  if [ -n "${3:-}" ]; then
    curl -s -m 3 -X POST -H "Authorization: Bearer $3" -d "$2" "$url/v1/calls/$1" || true
  else
    curl -s -m 3 -X POST -d "$2" "$url/v1/calls/$1" || true
  fi
}
field() { sed -n "s/.*\"$1\":\"\\([^\"]*\\)\".*/\\1/p"; }

start
account=$(call customSignUp '{"id":"writer","password":"pw-writer"}' | sed -n 's/.*"body":{"inDate":"\([^"]*\)".*/\1/p')
[ -n "$account" ] || { echo "FAIL: no account"; exit 1; }
: >"$work/acked"
next=1
round=0
while [ $round -lt "$rounds" ]; do
  round=$((round + 1))
  # Each round logs in afresh (the sessions are in the file, so the earlier one would do too).
  session=$(call customLogin '{"id":"writer","password":"pw-writer"}' | field session)
  (
    n=$next
    while :; do
      answer=$(call privateInsert "{\"table\":\"Pet\",\"params\":{\"n\":$n}}" "$session")
      case "$answer" in
        *'"statusCode":"201"'*) echo "$n" >>"$work/acked" ;;
        *) exit 0 ;;
      esac
      n=$((n + 1))
    done
  ) &
  writer=$!
  sleep "0.$(shuf -i 200-900 -n 1)"
  kill -9 $server
  wait $server 2>/dev/null || true
  wait $writer
  last=$(tail -n 1 "$work/acked")
  next=$((${last:-0} + 2))
  start
done
kill -TERM $server
wait $server

acked=$(wc -l <"$work/acked")
[ "$acked" -gt 0 ] || { echo "FAIL: nothing was acknowledged"; exit 1; }
stored=$(sqlite3 "$db" "SELECT count(*) FROM private_rows WHERE owner = '$account'")
check=$(sqlite3 "$db" "PRAGMA integrity_check")
missing=0
for n in $(cat "$work/acked"); do
  found=$(sqlite3 "$db" "SELECT count(*) FROM private_rows r JOIN private_values v ON v.row_seq = r.seq
                         WHERE r.owner = '$account' AND v.name = 'n' AND v.value = '$n'")
  [ "$found" = 1 ] || missing=$((missing + 1))
done
echo "rounds: $rounds acknowledged: $acked stored: $stored missing: $missing check: $check"
[ "$missing" = 0 ] && [ "$check" = ok ]
