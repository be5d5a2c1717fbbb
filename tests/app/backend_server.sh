# Sourced by the backend server tests: starts `quillbit-backend serve` on a file and reads its address.
# start_server OPERATOR DB OUT-FILE [SERVE OPTIONS...] sets $server (its pid) and $url.
start_server() {
  start_operator=$1
  start_db=$2
  start_out=$3
  shift 3
  : >"$start_out"
  "$start_operator" --db "$start_db" serve --port 0 "$@" >"$start_out" 2>>"$start_out.err" &
  server=$!
  start_tries=0
  while [ ! -s "$start_out" ] && [ $start_tries -lt 100 ]; do
    sleep 0.1
    start_tries=$((start_tries + 1))
  done
  start_line=$(head -n 1 "$start_out")
  url="http://${start_line#listening on }"
}
