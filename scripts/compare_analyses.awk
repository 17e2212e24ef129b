# Reads the practice server's verbose output (type changes), then the output
# of a coach without and of a coach with motion analysis, both of the same
# game. Prints, for every stretch in which an opponent's type was hidden from
# the coach, its true type and the cycle at which each analysis named it, and
# one line comparing the two analyses. Plain awk: no gawk extensions.

FNR == 1 { file++ }

# practice_server: [200] Opponents player 4 is now of type 13
file == 1 && $3 == opponent && $4 == "player" && $7 == "now" {
  cycle = $2
  gsub(/[][]/, "", cycle)
  hidden++
  unum[hidden] = $5
  since[hidden] = cycle + 0
  truth[hidden] = $NF
}

# [206, 0] TEAM Coach: determined opponent 4 type = 13
file >= 2 && $4 == "Coach:" && $5 == "determined" {
  cycle = $1
  gsub(/[[,]/, "", cycle)
  cycle += 0
  stretch = 0
  for (i = 1; i <= hidden; i++) {
    if (unum[i] == $7 && since[i] <= cycle) {
      stretch = i
    }
  }
  # The first naming of a stretch is the one the coach announced.
  if (stretch > 0 && !((file, stretch) in named)) {
    named[file, stretch] = cycle
    right[file, stretch] = ($10 == truth[stretch])
  }
}

function cell(f, i) {
  if (!((f, i) in named)) {
    return "never"
  }
  return "cycle " named[f, i] (right[f, i] ? "" : " WRONG")
}

function summary(f, label,    i, n, wrong, count, delays, j, k, swap, median) {
  n = 0
  wrong = 0
  for (i = 1; i <= hidden; i++) {
    if (!((f, i) in named)) {
      continue
    }
    if (!right[f, i]) {
      wrong++
      continue
    }
    delays[++n] = named[f, i] - since[i]
  }
  for (j = 2; j <= n; j++) {
    for (k = j; k > 1 && delays[k - 1] > delays[k]; k--) {
      swap = delays[k]
      delays[k] = delays[k - 1]
      delays[k - 1] = swap
    }
  }
  median = n == 0 ? "-" : (n % 2 ? delays[(n + 1) / 2] : (delays[n / 2] + delays[n / 2 + 1]) / 2)
  return label ": " n " of " hidden + 0 " named rightly, " wrong " wrongly, median " median \
         " cycles after hiding"
}

END {
  printf "%-9s %-10s %-10s %-16s %-16s\n", "opponent", "hidden at", "true type", "turns and kicks",
         "motion"
  for (i = 1; i <= hidden; i++) {
    printf "%-9s %-10s %-10s %-16s %-16s\n", unum[i], "cycle " since[i], truth[i], cell(2, i),
           cell(3, i)
  }
  print summary(3, "motion analysis") "; " summary(2, "turns and kicks alone")
}
