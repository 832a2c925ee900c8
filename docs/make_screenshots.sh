#!/bin/sh
# Writes the documentation's screenshots from their headless key scripts
# docs/screenshots/NAME.keys (run from the repository root after `make build`):
# ./docs/make_screenshots.sh [NAME...]. A script's "# options:" line gives the
# program's options (Russian unless they give --lang); the files of
# docs/screenshots/NAME.d/ are put where it runs.
# tests/screenshots_tests.cpp checks that the committed images are what these give.
set -e
root=$(pwd)
shots=$root/docs/screenshots
names=${*:-$(cd "$shots" && ls *.keys | sed 's/\.keys$//')}
for name in $names; do
    run=$(mktemp -d)
    if [ -d "$shots/$name.d" ]; then cp -r "$shots/$name.d/." "$run/"; fi
    options=$(sed -n 's/^# options://p' "$shots/$name.keys")
    # Russian unless the script names a language, whatever the locale of the shell.
    case " $options " in *" --lang "*) ;; *) options="--lang ru $options" ;; esac
    (cd "$run" && "$root/build/phaselab" --headless --data "$root/build/data" \
        --script "$shots/$name.keys" $options)
    mv "$run/$name.png" "$shots/$name.png"
    rm -rf "$run"
done
