# What ./run, ./test and .ci/run share. Source it from the project's root.

say() { printf '\033[1;33m==>\033[0m %s\n' "$*"; }

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local package missing=()
    for package in $(grep -v '^#' scripts/packages.txt); do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} = 0 ] && return
    # What the package manager says goes to a log of its own, which a failure names with its last lines.
    local log=build/packages.log
    mkdir -p build && : >"$log"
    say "Installing ${#missing[@]} missing packages (the package manager's output is in $log)"
    say "Updating the package lists"
    quietly "$log" as_root apt-get update
    say "Installing ${missing[*]}"
    quietly "$log" as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# quietly LOG COMMAND...: runs the command with its output appended to LOG; fails with the log's end if it fails.
quietly() {
    local log=$1
    shift
    "$@" </dev/null >>"$log" 2>&1 && return
    tail -n 15 "$log" >&2
    printf '\033[1;31merror:\033[0m %s failed (see %s)\n' "$*" "$log" >&2
    exit 1
}

# build PRESET [TARGET...]: everything when no target is named.
build() {
    local preset=$1 progress=()
    shift
    say "Building in build/$preset"
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    # On a terminal ninja's progress is one line that it writes over; elsewhere it would be a line for every file.
    [ -t 1 ] || progress=(--quiet)
    ninja -C "build/$preset" "${progress[@]}" "$@"
}
