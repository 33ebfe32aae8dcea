#!/usr/bin/env bash
# fixed_layout.sh COMMAND [ARGUMENT...]: runs a Wine command with Linux's address randomisation
# off for it and all it starts.
# Debian's Wine has no preloader, so the addresses that Windows programs find at fixed places
# (the shared user data at 0x7ffe0000 and the range below it) are reserved only after Linux has
# placed the loader's heap, which randomisation puts anywhere in the gigabyte above the loader
# (0x7d000000). About once in a thousand starts it lands there, and the program ends before its
# first line with "failed to map the shared user data: c0000018". Without randomisation the heap
# starts right after the loader, far below them.
exec setarch "$(uname -m)" --addr-no-randomize "$@"
