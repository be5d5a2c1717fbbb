#!/bin/sh
# The backend server on loopback and the game over it: `serve --port 0` announces its address on
# the first line, a headless game reaches the house with its device account kept on the server, an
# operator command on the same file reaches the running server at once, SIGTERM stops it with exit
# 0; with no server the game says it plays offline and still reaches the house.
# usage: backend_serve.sh PATH/TO/quillbit PATH/TO/quillbit-backend WORK-FOLDER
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

. "$(dirname "$0")/backend_server.sh"
start_server "$operator" "$work/server.db" "$work/serve.out"
line=$(head -n 1 "$work/serve.out")
echo "server: $line"
case "$line" in
  "listening on 127.0.0.1:"[0-9]*) ;;
  *) fail "first line is '$line'" ;;
esac

# A live operator command: the server reads the setting on the next request.
"$operator" --db "$work/server.db" version set 9.9 >/dev/null
answer=$(curl -s -m 5 -X POST -d '{}' "$url/v1/calls/latestVersion")
case "$answer" in
  *'"version":"9.9"'*) ;;
  *) fail "latest version over HTTP: $answer" ;;
esac
"$operator" --db "$work/server.db" version set 1.0 >/dev/null

"$game" --headless --seconds 20 --accept-terms --backend "$url" --data-dir "$work/game" >"$work/game.out" 2>"$work/game.err" || fail "the game exited $?"
grep -qx "backend: $url" "$work/game.out" || fail "no 'backend: URL' line"
grep -q '^scene 3 ' "$work/game.out" || fail "the game over HTTP did not reach scene 3"
grep -q '^server time gap ' "$work/game.out" || fail "no time gap printed"
grep -q 'does not answer' "$work/game.out" && fail "the running server was taken for a silent one"
count=$("$operator" --db "$work/server.db" accounts | grep -c '"customSignUp"' || true)
[ "$count" = 1 ] || fail "the server holds $count device accounts, not 1"
[ -e "$work/game/backend.db" ] && fail "the game kept a service of its own"

kill -TERM $server
status=0
wait $server || status=$?
[ $status = 0 ] || fail "serve exited $status after SIGTERM"

# The same address with nobody listening.
"$game" --headless --seconds 20 --accept-terms --backend "$url" --data-dir "$work/offline" >"$work/offline.out" 2>"$work/offline.err" || fail "the offline game exited $?"
grep -qx "backend: $url does not answer; playing offline" "$work/offline.out" || fail "no offline line"
[ "$(grep -c 'does not answer' "$work/offline.out")" = 1 ] || fail "the offline line is not printed once"
grep -q '^scene 3 ' "$work/offline.out" || fail "offline, the game did not reach scene 3"

# A sign-in key file without its key is refused at once.
echo '{}' >"$work/nokey.json"
"$operator" --db "$work/server.db" serve --signin-key "$work/nokey.json" --port 0 >/dev/null 2>&1 && fail "served without a sign-in key"

# Without a certificate and its key, only loopback is served.
"$operator" --db "$work/server.db" serve --listen 0.0.0.0 --port 0 >/dev/null 2>&1 && fail "0.0.0.0 was served"

[ $failures = 0 ] && echo "all passed"
exit $failures
