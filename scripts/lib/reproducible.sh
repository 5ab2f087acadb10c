# shellcheck shell=bash
# Sourced by scripts/package for --verify-reproducible: builds the committed HEAD twice, in
# two fresh clones whose paths differ in name and length (so an embedded path shows up),
# and compares what each clone's own scripts/package made (executables, zips, the source
# archive and SHA256SUMS), byte for byte.

reproducible_prefix() {
    case $1 in
        win64) echo x86_64-w64-mingw32 ;;
        win32) echo i686-w64-mingw32 ;;
    esac
}

# Where two executables differ: cmp's first bytes (offset from 1, octal values), the
# section or header holding the first difference, and the PE link times if they differ.
reproducible_explain_pe() {
    local first=$1 second=$2 arch=$3 prefix offset place="in the PE headers"
    local index name size start
    prefix=$(reproducible_prefix "$arch")
    cmp -l "$first" "$second" | head -n 8 | sed 's/^/    /'
    offset=$(($(cmp "$first" "$second" | sed -n 's/.* byte \([0-9]*\),.*/\1/p') - 1))
    while read -r index name size _ _ start _; do
        # .bss and the like have no bytes in the file (offset 0).
        if [[ $index =~ ^[0-9]+$ ]] && ((16#$start > 0 && offset >= 16#$start && offset < 16#$start + 16#$size)); then
            place="in section $name"
        fi
    done < <("$prefix-objdump" -h "$first")
    echo "    first difference at file offset $offset, $place"
    local times=()
    mapfile -t times < <(for file in "$first" "$second"; do
        "$prefix-objdump" -p "$file" | sed -n 's/^Time\/Date[[:space:]]*//p'
    done)
    if [ "${times[0]}" != "${times[1]}" ]; then
        echo "    PE link time (COFF TimeDateStamp): ${times[0]} / ${times[1]}"
    fi
}

# Compares one file of both builds; explains a difference by its kind.
reproducible_compare() {
    local what=$1 first=$2 second=$3 arch=$4
    if [ ! -f "$first" ] || [ ! -f "$second" ]; then
        echo "package: DIFFERS: $what is missing from a build"
        return 1
    fi
    local hashes
    hashes="sha256 $(sha256sum <"$first" | cut -d' ' -f1) / $(sha256sum <"$second" | cut -d' ' -f1)"
    if cmp -s "$first" "$second"; then
        echo "package: same: $what, $hashes"
        return 0
    fi
    echo "package: DIFFERS: $what, $hashes"
    case $first in
        *.exe) reproducible_explain_pe "$first" "$second" "$arch" ;;
        *.zip)
            diff <(TZ=UTC zipinfo -l "$first" | tail -n +2) <(TZ=UTC zipinfo -l "$second" | tail -n +2) |
                sed 's/^/    /'
            ;;
        *) cmp -l "$first" "$second" | head -n 8 | sed 's/^/    /' ;;
    esac
    return 1
}

verify_reproducible() {
    local commit clones=() logs=() clone status=0 arch zip name entry
    commit=$(git rev-parse HEAD)
    echo "package: comparing two builds of the committed HEAD, $commit"
    if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
        echo "package: uncommitted changes here are not part of either build"
    fi
    clones+=("$(mktemp -d "${TMPDIR:-/tmp}/tessolan-a.XXXXXX")/src")
    clones+=("$(mktemp -d "${TMPDIR:-/tmp}/tessolan-reproducible-b.XXXXXXXX")/checkout/tessolan")
    for clone in "${clones[@]}"; do
        git clone --quiet --no-checkout . "$clone"
        git -C "$clone" checkout --quiet --detach "$commit"
        logs+=("$clone.log")
        echo "package: building in $clone (output in $clone.log)"
        if ! "$clone/scripts/package" >"$clone.log" 2>&1; then
            echo "package: the build in $clone failed:" >&2
            tail -n 20 "$clone.log" >&2
            return 1
        fi
    done

    local first=${clones[0]} second=${clones[1]}
    for arch in win64 win32; do
        for name in Tessolan.exe vorlax-standin.exe; do
            reproducible_compare "build/release-$arch/bin/$name" "$first/build/release-$arch/bin/$name" \
                "$second/build/release-$arch/bin/$name" "$arch" || status=1
        done
    done
    for zip in "$first"/build/package/*.zip; do
        name=$(basename "$zip")
        arch=${name##*-}
        arch=${arch%.zip}
        if ! reproducible_compare "build/package/$name" "$zip" "$second/build/package/$name" "$arch"; then
            status=1
            mkdir -p "$first/unpacked" "$second/unpacked"
            unzip -q -o "$zip" -d "$first/unpacked"
            unzip -q -o "$second/build/package/$name" -d "$second/unpacked"
            for entry in $(cd "$first/unpacked" && find . -type f | LC_ALL=C sort); do
                reproducible_compare "$name:${entry#./}" "$first/unpacked/$entry" "$second/unpacked/$entry" \
                    "$arch" >/dev/null || echo "package:   in $name, ${entry#./} differs"
            done
        fi
    done
    for name in $(cd "$first/build/package" && ls ./*.tar.gz SHA256SUMS); do
        reproducible_compare "build/package/${name#./}" "$first/build/package/$name" "$second/build/package/$name" \
            "" || status=1
    done
    if [ "$(ls "$first/build/package")" != "$(ls "$second/build/package")" ]; then
        echo "package: DIFFERS: the builds made different files: $(ls "$first/build/package") / $(ls "$second/build/package")"
        status=1
    fi

    if [ "$status" = 0 ]; then
        echo "package: both builds of $commit are byte for byte the same"
        rm -rf "$(dirname "$first")" "$(dirname "$(dirname "$second")")"
    else
        echo "package: the builds differ; both are kept in $first and $second"
    fi
    return $status
}
