#!/bin/sh
# Writes the README's screenshots from headless key scripts (run from the
# repository root after `make build`): ./docs/make_screenshots.sh
set -e
out=$(pwd)/docs/screenshots
run() { # name, options, keys
    printf '%s snap %s/%s.png\n' "$3" "$out" "$1" | build/phaselab --headless --data build/data $2 --script -
}
run main-menu "" "Space"
run examples "" "Space Enter Right Right Enter"
run element-frame "" "Space Down Down Enter Down Down Enter Enter Down Right Enter"
run model-building "" "Space Enter Right Right Enter F4 Enter Enter Down Enter Esc
    Down Enter Enter Down Enter Esc Down Enter Right Enter Down Enter Esc
    Down Enter Enter Down Enter Esc"
run dry-friction "--equation 3" "Down Down Down Enter Enter poll 400 Space"
run moving-belt "--equation 13" "Down Down Down Enter Enter poll 1500 Space"
run predators-prey "--equation 14" "Down Down Down Enter Enter poll 2000 Space"
run small-angles "" "Space Enter Right Enter F4 Enter Enter Down Enter Esc
    Down Enter Right Enter Down Enter Esc F4 Down Down Down Enter Enter poll 800 Space"
