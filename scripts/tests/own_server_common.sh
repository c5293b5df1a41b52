# What the scripts that run a test program against a server of its own share, sourced by them: a folder for the
# server, which goes with it, and the server, whose id they put in `server`, ended with the program.
work=$(mktemp -d)
server=''
finish() {
    if [ -n "$server" ]; then kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; fi
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT
