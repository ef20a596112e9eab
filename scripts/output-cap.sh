# Sourced by the scripts that run the programs or their tests. A program
# that loops must fail the script, not fill the disk or the memory, as the
# tests' own runs do (tests/check/bounded_run.py):
#   capped COMMAND...         every file it writes stops at the cap in
#                             tests/output_cap_mib
#                             (RLIMIT_FSIZE; bash's ulimit -f counts KiB)
#   capped_output COMMAND...  the same, and at most the cap of its standard
#                             output is passed on: past that the pipe
#                             closes, and the program ends on SIGPIPE
zentra_output_cap=$(($(cat "$(dirname "${BASH_SOURCE[0]}")/../tests/output_cap_mib") << 20))
capped() { (ulimit -S -f $((zentra_output_cap >> 10)) && "$@"); }
capped_output() { capped "$@" | head -c "$zentra_output_cap"; }
