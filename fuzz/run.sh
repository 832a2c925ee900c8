#!/bin/bash
# Runs every fuzz target for FUZZ_SECONDS (default 60), JOBS at a time, each
# seeded from the delivered data set and the kept regression inputs
# (tests/robustness_data/<target>/). Findings go to BUILD/findings/; the exit
# status is 1 when there is one.
set -uo pipefail
build=$(realpath "${1:?usage: run.sh BUILD_DIR}") # absolute: the targets change directory
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
data=$build/data
split=$'\n#~~ next file ~~#\n' # FUZZ_SPLIT of fuzz_support.h
kept=$root/tests/robustness_data

seed() { # target, then seed files (a "+"-joined pair becomes one input)
    local target=$1 dir=$build/corpus/$1
    shift
    mkdir -p "$dir"
    for s in "$@"; do
        local out=$dir/seed-$(basename "${s//+/-}")
        if [[ $s == *+* ]]; then
            { cat "${s%%+*}"; printf '%s' "$split"; cat "${s#*+}"; } > "$out"
        else
            cp "$s" "$out"
        fi
    done
    [ -d "$kept/$target" ] && cp "$kept/$target"/* "$dir"/ 2>/dev/null
    return 0
}

pictures=("$data"/*.get)
seed font_fuzz "$data/8x8.fnt" "$data/8x14lab.fnt"
seed menu_fuzz "$data/menu.dat+$data/menu_g.dat"
seed element_texts_fuzz "$data/el_mod.dat" "$data/mod_el.dat"
seed equation_catalogue_fuzz "$data/equation.dat+$data/equ_priv.dat"
seed code_table_fuzz "$data/kodtabl.dat"
seed equation_records_fuzz "$data/data_eq.dat"
seed row_records_fuzz "$data/row_eq.dat"
seed settings_fuzz "$data/calc.dat"
seed pictures_fuzz "${pictures[0]}+${pictures[-1]}" "${pictures[-1]}+${pictures[0]}"
seed key_script_fuzz "$root/fuzz/seeds/walk.keys"
seed bgi_way_fuzz "$data/bgi_way.dat"
seed archive_fuzz "$root/fuzz/seeds/experiment.exp" "$root/fuzz/seeds/experiment2.exp"
seed analysis_texts_fuzz "$data/analysis.dat" "$data/en/analysis.dat"
seed layout_texts_fuzz "$data/layout.dat" "$data/en/layout.dat"
seed task_fuzz "$data"/tasks/*.task
seed link_fuzz "$root/fuzz/seeds/link.txt"

mkdir -p "$build/findings" "$build/logs"
run_one() {
    local target=$1 build=$2 seconds=$3
    echo "fuzz: $target for ${seconds}s"
    "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/findings/$target-" "$build/corpus/$target" \
        > "$build/logs/$target.log" 2>&1
    local rc=$?
    [ $rc -eq 0 ] || echo "fuzz: $target FOUND A FAULT (log $build/logs/$target.log)"
    return $rc
}
export -f run_one
targets=$(cd "$build" && ls *_fuzz)
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {} "$0" "$1"' "$build" "$seconds"
rc=$?
for t in $targets; do
    grep -ah "^#[0-9]*.*DONE" "$build/logs/$t.log" | sed "s/^/$t: /"
done
ls "$build/findings"/* 2>/dev/null && exit 1
exit $rc
