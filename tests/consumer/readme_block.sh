# shellcheck shell=bash
# Sourced by the consumer tests that take commands and code from the README as printed.

# readme_block README FIRST_LINE: the indented block of README that starts with FIRST_LINE,
# without its indentation.
readme_block() {
  awk -v first="    $2" '
    !on && $0 == first { on = 1 }
    on && $0 != "" && substr($0, 1, 4) != "    " { exit }
    on { print substr($0, 5) }
  ' "$1"
}
