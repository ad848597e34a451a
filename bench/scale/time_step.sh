#!/bin/sh
# Runs one compile or link step under /usr/bin/time and appends a line to $BREVON_SCALE_LOG:
# "<output file>\t<wall s>\t<user s>\t<sys s>\t<peak KiB>". The output file is the argument after -o.
out=unknown
previous=
for argument in "$@"; do
    [ "$previous" = "-o" ] && out=$argument
    previous=$argument
done
record=$(mktemp)
/usr/bin/time -f "%e	%U	%S	%M" -o "$record" "$@"
status=$?
printf '%s\t%s\n' "$out" "$(tail -n 1 "$record")" >> "${BREVON_SCALE_LOG:-/dev/null}"
rm -f "$record"
exit $status
