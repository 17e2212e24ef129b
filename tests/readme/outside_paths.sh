#!/usr/bin/env bash
# Fails, naming each one with its file and line, when a text names a place outside the project:
# a path that climbs out of it (../), one in someone's home (~/, ~user/), an absolute path other
# than the system's own folders that commands use (/usr, /etc, /dev, /tmp, /bin, /proc), or an
# address on the network. "$HOME/..." stays: it is where the reader chooses to install.
# Arguments: the files to check.
set -euo pipefail
awk '
function report(what) { printf "%s:%d: %s lies outside the project\n", FILENAME, FNR, what; found++ }
{
  line = $0
  while (match(line, /[A-Za-z0-9._~\/-]*\.\.\/[A-Za-z0-9._\/-]*/)) {
    report(substr(line, RSTART, RLENGTH)); line = substr(line, RSTART + RLENGTH)
  }
  line = " " $0
  while (match(line, /[ \t`"'"'"'(=:]~[A-Za-z0-9_-]*\/[A-Za-z0-9._\/-]*/)) {
    report(substr(line, RSTART + 1, RLENGTH - 1)); line = substr(line, RSTART + RLENGTH)
  }
  line = " " $0
  while (match(line, /[ \t`"'"'"'(=]\/[A-Za-z0-9._-]+(\/[A-Za-z0-9._-]*)*/)) {
    path = substr(line, RSTART + 1, RLENGTH - 1); line = substr(line, RSTART + RLENGTH)
    if (path !~ /^\/(usr|etc|dev|tmp|bin|proc)(\/|$)/) report(path)
  }
  line = $0
  while (match(line, /[a-z]+:\/\/[^ \t`"'"'"')]*/)) {
    report(substr(line, RSTART, RLENGTH)); line = substr(line, RSTART + RLENGTH)
  }
}
END {
  if (found) { printf "%d places outside the project\n", found; exit 1 }
  print "no place outside the project"
}' "$@"
