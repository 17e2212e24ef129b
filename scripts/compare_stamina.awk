# Compares a coach's stamina estimates with the server's truth. Reads first
# the coach's stamina log (CSV: cycle,stopped,side,unum,type,stamina,effort,
# recovery,capacity; one row per player per global view), then the server's
# game log (ULG6, whose shows carry each player's "(s stamina effort recovery
# capacity)"). For every cycle from 1 on, the estimate after the last view of
# the cycle is set against the last show of that cycle, over the players in
# both except the goalies. Prints one line: the share of player-cycles with
# stamina within 10% of stamina_max, recovery within 0.05 and capacity within
# 5% of stamina_capacity (both from the log's server_param, else the
# defaults). Plain awk: no gawk extensions.
#   awk -f compare_stamina.awk stamina.csv game.rcg

BEGIN {
  stamina_max = 8000
  stamina_capacity = 130600
}

FNR == 1 { file++ }

file == 1 && FNR == 1 {
  if ($0 !~ /^cycle,stopped,side,unum,type,stamina,effort,recovery,capacity/) {
    print "compare_stamina: " FILENAME " is not a stamina log (its header: " $0 ")"
    failed = 1
    exit 1
  }
  next
}

# The rows of one cycle come in view order: the last one stays.
file == 1 {
  if (split($0, row, ",") < 9 || row[1] !~ /^[0-9]+$/) {
    next
  }
  key = (row[1] + 0) SUBSEP row[3] SUBSEP (row[4] + 0)
  est_stamina[key] = row[6] + 0
  est_recovery[key] = row[8] + 0
  est_capacity[key] = row[9] + 0
  next
}

file == 2 && /^\(server_param / {
  stamina_max = parameter("stamina_max", stamina_max)
  stamina_capacity = parameter("stamina_capacity", stamina_capacity)
  next
}

# (show T ((b) ...) ((l 1) TYPE STATE x y vx vy body neck ... (s st ef rec cap) ...) ...)
file == 2 && /^\(show / {
  split($0, head, " ")
  cycle = head[2] + 0
  count = split($0, piece, /\(\(/)
  for (i = 2; i <= count; i++) {
    if (piece[i] !~ /^[lr] [0-9]+\) /) {
      continue
    }
    split(piece[i], field, " ")
    unum = field[2]
    sub(/\)/, "", unum)
    if (!match(piece[i], /\(s [^)]*\)/)) {
      continue
    }
    split(substr(piece[i], RSTART + 3, RLENGTH - 4), values, " ")
    key = cycle SUBSEP field[1] SUBSEP (unum + 0)
    goalie[key] = int(hexValue(field[4]) / 8) % 2
    true_stamina[key] = values[1] + 0
    true_recovery[key] = values[3] + 0
    true_capacity[key] = values[4] + 0
  }
}

END {
  if (failed) {
    exit 1
  }
  total = 0
  for (key in true_stamina) {
    split(key, part, SUBSEP)
    if (part[1] + 0 < 1 || goalie[key] || !(key in est_stamina)) {
      continue
    }
    total++
    stamina_hits += within(est_stamina[key], true_stamina[key], 0.1 * stamina_max)
    recovery_hits += within(est_recovery[key], true_recovery[key], 0.05)
    capacity_hits += within(est_capacity[key], true_capacity[key], 0.05 * stamina_capacity)
  }
  if (total == 0) {
    print "stamina estimates against the server's truth: no player-cycle in both files"
    exit 1
  }
  printf "stamina estimates against the server's truth over %d player-cycles (goalies left out): " \
    "stamina within 10%% of stamina_max %s, recovery within 0.05 %s, capacity within 5%% %s\n",
    total, share(stamina_hits), share(recovery_hits), share(capacity_hits)
}

# The value of "(NAME VALUE)" in the current line, or the fallback.
function parameter(name, fallback) {
  if (match($0, "\\(" name " [^)]*\\)")) {
    return substr($0, RSTART + length(name) + 2, RLENGTH - length(name) - 3) + 0
  }
  return fallback
}

function within(estimate, truth, tolerance) {
  if (tolerance < 0) {
    tolerance = -tolerance
  }
  return (estimate - truth <= tolerance && truth - estimate <= tolerance) ? 1 : 0
}

function share(hits) {
  return sprintf("%.1f%% (%d)", 100 * hits / total, hits)
}

function hexValue(text, value, i, digit) {
  text = tolower(text)
  sub(/^0x/, "", text)
  value = 0
  for (i = 1; i <= length(text); i++) {
    digit = index("0123456789abcdef", substr(text, i, 1))
    if (digit == 0) {
      break
    }
    value = value * 16 + digit - 1
  }
  return value
}
