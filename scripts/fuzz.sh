#!/bin/sh
# Runs every fuzz target (or those named as arguments) for FUZZ_SECONDS each, one after the
# other at the lowest priority, and prints per target the executions, the coverage reached and
# the findings. Inputs the fuzzer finds go to <build>/fuzz-corpus/<target>/, and after the run
# those that reach code the seed corpus in tests/fuzz/corpus/<target>/ does not are merged into it
# (libFuzzer's -merge=1 keeps the smallest input per feature), so the corpus replay of the test
# suite grows with every run; commit them. Findings (crash-*, timeout-*, oom-*, leak-*) go to
# <build>/fuzz-findings/<target>/. Exits non-zero when a target had a finding. Inputs that took
# over 20 seconds are kept there too (slow-unit-*) but count as findings only once they pass the
# 60-second time-out, and a time-out counts only when the input times out again run alone at
# normal priority: on a busy machine the lowest priority stretches every run.
#
# The work-state and language targets run without libFuzzer's leak check after every input and
# without the allocation stacks of AddressSanitizer (malloc_context_size=0): their controller and
# Qt allocate much and keep caches that grow, so each leak check scanned the whole heap and every
# allocation stored its stack; together that was two thirds of their time. Their corpus is
# replayed once with the leak check on after the merge instead (a leak found there is a finding
# like any other), and a finding of theirs is best run again with the full stacks.
#
# Environment: FUZZ_BUILD_DIR (default build-fuzz), FUZZ_SECONDS (default 180),
# FUZZ_MAX_LEN (default: 65536 for pictures, 16384 otherwise), FUZZ_ARGS (more libFuzzer options).
set -eu
cd "$(dirname "$0")/.."

BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-180}
ALL="picture jpeg png tiff bmp gif grey16 picturesize ini initext polygonblock maskini statefile language"
TARGETS=${*:-$ALL}

status=0
summary=""
for t in $TARGETS; do
    exe="$BUILD/tests/fuzz/fuzz_$t"
    seeds="tests/fuzz/corpus/$t"
    if [ ! -x "$exe" ] || [ ! -d "$seeds" ]; then
        echo "fuzz: no target named $t" >&2
        exit 2
    fi
    work="$BUILD/fuzz-corpus/$t"
    findings="$BUILD/fuzz-findings/$t"
    log="$BUILD/fuzz-logs/$t.log"
    mkdir -p "$work" "$findings" "$(dirname "$log")"
    case $t in
        picture|jpeg|png|tiff|bmp|gif|grey16|picturesize) maxlen=${FUZZ_MAX_LEN:-65536} ;;
        *) maxlen=${FUZZ_MAX_LEN:-16384} ;;
    esac
    dict=""
    [ -f "tests/fuzz/$t.dict" ] && dict="-dict=tests/fuzz/$t.dict"
    case $t in
        statefile|language) leaks=0 stacks=malloc_context_size=0 ;;
        *) leaks=1 stacks=malloc_context_size=30 ;;
    esac
    echo "fuzz: $t for ${SECONDS_EACH}s (log $log)"
    # shellcheck disable=SC2086
    if ASAN_OPTIONS=allocator_may_return_null=1:$stacks \
        LSAN_OPTIONS=suppressions=tests/fuzz/lsan.supp QT_QPA_PLATFORM=offscreen \
        nice -n 19 "$exe" "$work" "$seeds" $dict -max_total_time="$SECONDS_EACH" \
        -max_len="$maxlen" -rss_limit_mb=2048 -timeout=60 -report_slow_units=20 -print_final_stats=1 \
        -detect_leaks=$leaks -artifact_prefix="$findings/" ${FUZZ_ARGS:-} >"$log" 2>&1; then
        ran=0
    else
        ran=1
    fi
    # A time-out at the lowest priority may only mean that other work had the processors: the
    # input runs once more alone at normal priority, and only one that times out again stays a
    # finding; the other is kept as a slow input.
    for unit in "$findings"/timeout-*; do
        [ -f "$unit" ] || continue
        if ASAN_OPTIONS=allocator_may_return_null=1 LSAN_OPTIONS=suppressions=tests/fuzz/lsan.supp \
            QT_QPA_PLATFORM=offscreen "$exe" -timeout=60 -rss_limit_mb=2048 "$unit" \
            >>"$log.retry" 2>&1; then
            mv "$unit" "$findings/slow-unit-retried-${unit##*/timeout-}"
        fi
    done
    before=$(find "$seeds" -type f | wc -l)
    # shellcheck disable=SC2086
    ASAN_OPTIONS=allocator_may_return_null=1 LSAN_OPTIONS=suppressions=tests/fuzz/lsan.supp \
        QT_QPA_PLATFORM=offscreen \
        nice -n 19 "$exe" -merge=1 "$seeds" "$work" -max_len="$maxlen" -rss_limit_mb=2048 \
        -timeout=60 >"$log.merge" 2>&1 || echo "fuzz: merging into $seeds failed (log $log.merge)" >&2
    added=$(($(find "$seeds" -type f | wc -l) - before))
    # Targets fuzzed without the leak check: every input of the merged corpus once, with it.
    if [ "$leaks" -eq 0 ] && ! ASAN_OPTIONS=allocator_may_return_null=1 \
        LSAN_OPTIONS=suppressions=tests/fuzz/lsan.supp QT_QPA_PLATFORM=offscreen \
        nice -n 19 "$exe" -runs=0 -detect_leaks=1 -max_len="$maxlen" -rss_limit_mb=2048 \
        -timeout=60 -artifact_prefix="$findings/" "$seeds" >"$log.leaks" 2>&1; then
        echo "fuzz: the leak check of $seeds failed (log $log.leaks)" >&2
        [ "$(find "$findings" -type f -name 'leak-*' | wc -l)" -gt 0 ] || : >"$findings/leak-replay"
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    found=$(find "$findings" -type f ! -name 'slow-unit-*' | wc -l)
    slow=$(find "$findings" -type f -name 'slow-unit-*' | wc -l)
    [ "$found" -gt 0 ] && status=1
    # A run that failed without leaving an input behind failed all the same.
    [ "$ran" -ne 0 ] && [ "$found" -eq 0 ] && [ "$slow" -eq 0 ] && status=1
    line=$(printf '%-13s executions %10s   cov %6s   ft %6s   findings %s   slow inputs %s   new seeds %s' \
        "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$found" "$slow" "$added")
    echo "$line"
    summary="$summary$line
"
done
echo
echo "fuzz summary (findings in $BUILD/fuzz-findings/):"
printf '%s' "$summary"
exit $status
