# What ./run and ./test share. Sourced, with $root set to the project's folder. Progress goes to standard error.

# install_packages SECTION: installs what is missing of packages.txt, from its top to the end of that section.
install_packages() {
    local wanted installed missing as_root=()
    wanted=$(awk -v last="[$1]" '/^\[/ { if (done) exit; done = ($0 == last); next } /^[^#]/' "$root/packages.txt" | sort)
    # shellcheck disable=SC2086
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2> /dev/null | sed -n 's/^installed //p' | sort -u) || true
    missing=$(comm -23 <(echo "$wanted") <(echo "$installed"))
    [ -n "$missing" ] || return 0

    # shellcheck disable=SC2086
    echo "Installing:" $missing >&2
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    # shellcheck disable=SC2086
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends $missing < /dev/null >&2
}

# build PRESET TARGET...: configures when that has not been done, and builds. One build of a preset runs at a time.
build() {
    local folder="$root/build/$1"
    mkdir -p "$folder"
    (
        flock 9
        [ -f "$folder/build.ninja" ] || cmake -S "$root" --preset "$1" --log-level=WARNING
        # A compiler at work on JUCE or cpprestsdk takes up to 1.5 GB.
        # AMBIREX_BUILD_JOBS overrides that, for a machine that builds several trees at once.
        jobs=${AMBIREX_BUILD_JOBS:-$(awk -v cores="$(nproc)" '/MemTotal/ { n = int($2 / 1500000); print (n < 1 ? 1 : n < cores ? n : cores) }' /proc/meminfo)}
        cmake --build "$folder" --parallel "$jobs" --target "${@:2}" 9>&-
    ) 9> "$folder/.lock" >&2 < /dev/null
}
