# tonvarium_check_install BUILD_FOLDER: installs a built application into scratch prefixes and
# checks what the desktop gets: the program, a valid menu entry that starts it by its full path,
# the file types known to the type database, and the icon when there is one.

tonvarium_check_install() {
    local build="$1"
    local scratch
    scratch="$(mktemp -d)"
    # A blank in the prefix tries the quoting of the menu entry's Exec line.
    local prefix="$scratch/home dir/.local"
    local failed=0
    fail() { echo "install check: $*" >&2; failed=1; }

    cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 \
        || { cat "$scratch/install.log" >&2; rm -rf "$scratch"; return 1; }

    local entry="$prefix/share/applications/quillotan-tonvarium.desktop"
    local types="$prefix/share/mime/packages/quillotan-tonvarium.xml"
    [ -x "$prefix/bin/quillotan-tonvarium" ] || fail "no program in bin"
    [ -f "$entry" ] || fail "no menu entry"
    [ -f "$types" ] || fail "no file types"
    if [ -f "$TONVARIUM_ROOT/resources/ApplicationIcon.png" ]; then
        [ -f "$prefix/share/icons/hicolor/512x512/apps/quillotan-tonvarium.png" ] || fail "no icon"
    fi

    desktop-file-validate "$entry" || fail "menu entry not valid"
    xmllint --noout "$types" || fail "file types not well-formed"
    grep -qxF "Exec=\"$prefix/bin/quillotan-tonvarium\" %F" "$entry" || fail "Exec line: $(grep '^Exec=' "$entry")"

    # The type database and the menu cache were brought up to date.
    local extension type
    for pair in qltnlib:library qltnprog:program qltnpreset:preset-pack qltntuns:user-scale qltntuno:user-octave; do
        extension="${pair%%:*}"
        type="application/x-quillotan-${pair#*:}"
        grep -q "^50:$type:\*\.$extension\$" "$prefix/share/mime/globs2" || fail "type database lacks *.$extension"
        grep -q "^50:$type:\*\.${extension^^}:cs\$" "$prefix/share/mime/globs2" || fail "type database lacks *.${extension^^}"
    done
    for type in library program preset-pack; do
        grep -q "^application/x-quillotan-$type=.*quillotan-tonvarium.desktop" \
            "$prefix/share/applications/mimeinfo.cache" || fail "menu cache lacks $type"
    done

    # A staged install for a package names the final prefix and leaves the caches alone.
    DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >"$scratch/stage.log" 2>&1 \
        || { cat "$scratch/stage.log" >&2; fail "staged install"; }
    grep -qxF 'Exec="/usr/bin/quillotan-tonvarium" %F' "$scratch/stage/usr/share/applications/quillotan-tonvarium.desktop" \
        || fail "staged Exec line"
    [ ! -e "$scratch/stage/usr/share/mime/globs2" ] || fail "staged install built the type database"

    rm -rf "$scratch"
    [ "$failed" = 0 ] && echo "install check passed"
    return "$failed"
}
