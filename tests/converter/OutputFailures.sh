#!/usr/bin/env bash
# How the built converter ends when its output cannot be written whole: a
# non-zero status and one line on standard error naming the cause. A reader
# that closes the pipe early is no failure: status 0, nothing said.
#   OutputFailures.sh CONVERTER               (a native program)
#   OutputFailures.sh LOADER CONVERTER.exe    (a Windows build under wine)
set -u
conv=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A dump of some megabytes: more than the converter's buffer or a pipe holds.
awk 'BEGIN { for (a = 0; a < 1048576; a += 16) printf "S214%06X000102030405060708090A0B0C0D0E0F00\n", a }' \
    >"$work/big.mot"
printf 'S1130000000102030405060708090A0B0C0D0E0F00\n' >"$work/small.mot"

failed=0
# check NAME WANTED_STATUS WANTED_STDERR_LINES STATUS: standard error is in $work/err.
check() {
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$4" -ne "$2" ] || [ "$lines" -ne "$3" ]; then
        echo "FAILED: $1: status $4 (want $2), $lines lines on standard error (want $3):"
        sed 's/^/    /' "$work/err"
        failed=1
    elif [ "$3" -eq 1 ] && ! grep -qx 'trelk_conv: cannot write the output: .\+' "$work/err"; then
        echo "FAILED: $1: standard error does not name the cause:"
        sed 's/^/    /' "$work/err"
        failed=1
    fi
}

# case          input ("-": none)
while read -r name input; do
    case $name in
        full-disk)      "${conv[@]}" <"$work/$input" >/dev/full 2>"$work/err" ;;
        closed-stdout)  "${conv[@]}" <"$work/$input" >&- 2>"$work/err" ;;
        read-only)      "${conv[@]}" <"$work/$input" 1<"$work/$input" 2>"$work/err" ;;
        # SIGXFSZ must not end the process: the write reports EFBIG. Under
        # wine the limit's signal would hit the loader itself: native only.
        size-limit)     [ ${#conv[@]} -eq 1 ] || continue
                        (ulimit -f 64 && exec "${conv[@]}" <"$work/$input" >"$work/out" 2>"$work/err") ;;
        help-full-disk) "${conv[@]}" '?' >/dev/full 2>"$work/err" ;;
    esac
    check "$name $input" 1 1 $?
done <<'CASES'
full-disk       big.mot
full-disk       small.mot
closed-stdout   big.mot
closed-stdout   small.mot
read-only       big.mot
size-limit      big.mot
help-full-disk  -
CASES

# SIGPIPE must not end the process either: an early reader is quiet success.
for bytes in 1 100000; do
    "${conv[@]}" <"$work/big.mot" 2>"$work/err" | head -c "$bytes" >/dev/null
    check "early reader after $bytes bytes" 0 0 "${PIPESTATUS[0]}"
done
exit $failed
