#!/bin/sh
# The tests' throwaway PostgreSQL cluster: "start DIR" makes one in DIR (stopping a cluster a killed
# run left there) and serves it on a unix socket in DIR only; "stop DIR" stops it and removes DIR;
# "run DIR COMMAND..." runs the command with QUILLBIT_TEST_POSTGRES set, or skips (77) without a cluster;
# "crash DIR" stops the server at once, as a lost machine would, and "resume DIR" starts it again.
# initdb and postgres refuse to run as root: as root they run as the postgres user, DIR being theirs.
set -eu
bin=/usr/lib/postgresql/15/bin
action=$1
dir=$2
shift 2

as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

missing() {
  for tool in initdb pg_ctl; do
    [ -x "$bin/$tool" ] || { echo "$bin/$tool"; return 0; }
  done
  return 1
}

case "$action" in
start)
  if what=$(missing); then
    echo "PostgreSQL cases skipped: $what is missing (scripts/setup installs postgresql-15)"
    rm -rf "$dir"
    exit 0
  fi
  if [ -f "$dir/data/postmaster.pid" ]; then
    echo "stopping the cluster a previous run left in $dir"
    as_owner "$bin/pg_ctl" -D "$dir/data" stop -m immediate -w >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  chmod 755 "$dir"
  [ "$(id -u)" = 0 ] && chown postgres: "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log"; exit 1; }
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c max_connections=400" start >/dev/null ||
    { cat "$dir/server.log"; exit 1; }
  as_owner "$bin/createdb" -h "$dir" -U postgres quillbit
  echo "postgresql:///quillbit?host=$dir&user=postgres" >"$dir/uri"
  echo "PostgreSQL test cluster on $dir"
  ;;
crash)
  as_owner "$bin/pg_ctl" -D "$dir/data" stop -m immediate -w >/dev/null
  ;;
resume)
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c max_connections=400" start >/dev/null
  ;;
stop)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" stop -m fast -w >/dev/null 2>&1 ||
      as_owner "$bin/pg_ctl" -D "$dir/data" stop -m immediate -w >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
run)
  if [ ! -f "$dir/uri" ]; then
    what=$(missing) || what="the test cluster in $dir"
    echo "PostgreSQL case skipped: $what is missing"
    exit 77
  fi
  QUILLBIT_TEST_POSTGRES=$(cat "$dir/uri")
  export QUILLBIT_TEST_POSTGRES
  exec "$@"
  ;;
*)
  echo "usage: postgres_cluster.sh start|stop|crash|resume|run DIR [COMMAND...]" >&2
  exit 2
  ;;
esac
