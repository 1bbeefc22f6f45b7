#!/bin/sh
# Checks the Debian package that `make deb` built: control fields, the file list, the menu
# entry and metainfo against their validators, and that both programs of the unpacked package
# start and name the build. Usage: sh scripts/test-deb.sh PACKAGE.deb VERSION
set -eu

deb=$1
version=$2
fail=0
problem() {
    echo "test-deb: $*" >&2
    fail=1
}

field() {
    dpkg-deb -f "$deb" "$1"
}

# Control fields.
[ "$(field Package)" = tessarin ] || problem "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || problem "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = amd64 ] || problem "Architecture is '$(field Architecture)'"
[ "$(field Section)" = graphics ] || problem "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || problem "no Maintainer"
[ -n "$(field Description)" ] || problem "no Description"
depends=$(field Depends)
# Dependencies come from the libraries the programs link (dpkg-shlibdeps).
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libpng16-16 \
    libjpeg62-turbo libtiff6 libgif7 libpolyclipping22 libdeflate0 libopencv-video406 \
    libopencv-core406; do
    case "$depends" in
    *"$library "* | *"$library," | *"$library") ;;
    *) problem "Depends lacks $library: $depends" ;;
    esac
done

# The file list.
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/tessarin ./usr/bin/tessarin-cli \
    ./usr/share/applications/org.tessarin.tessarin.desktop \
    ./usr/share/metainfo/org.tessarin.tessarin.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/tessarin.svg \
    ./usr/share/icons/hicolor/256x256/apps/tessarin.png \
    ./usr/share/man/man1/tessarin.1.gz ./usr/share/man/man1/tessarin-cli.1.gz \
    ./usr/share/tessarin/samples/aloe/mono.jpg ./usr/share/tessarin/samples/aloe/depth.png \
    ./usr/share/tessarin/samples/aloe/state.dmap \
    ./usr/share/tessarin/tessarin_Deutsch.INI ./usr/share/tessarin/tessarin_Englisch.INI; do
    echo "$files" | grep -qx "$f" || problem "missing $f"
done
# Nothing outside /usr, no tests or build leftovers.
echo "$files" | grep -v '^\./usr/' | grep -qv '^\./$' && problem "files outside /usr"
echo "$files" | grep -q 'tests_\|bench' && problem "test or benchmark files in the package"

# Unpacked: validators, the icon's size, and both programs.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.tessarin.tessarin.desktop" ||
    problem "desktop-file-validate"
appstreamcli validate --no-net --pedantic \
    "$root/usr/share/metainfo/org.tessarin.tessarin.metainfo.xml" >/dev/null ||
    problem "appstreamcli validate"
file "$root/usr/share/icons/hicolor/256x256/apps/tessarin.png" | grep -q '256 x 256' ||
    problem "the 256-pixel icon is not 256 x 256"
for program in tessarin tessarin-cli; do
    out=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --version) ||
        problem "$program --version failed"
    case "$out" in
    "$program $version (build "*")") ;;
    *) problem "$program --version says '$out'" ;;
    esac
    zcat "$root/usr/share/man/man1/$program.1.gz" | grep -q "^\.TH" ||
        problem "$program.1 is no manual page"
done

if [ "$fail" -ne 0 ]; then
    echo "test-deb: $deb FAILED" >&2
    exit 1
fi
echo "test-deb: $deb passed (control fields, $(echo "$files" | wc -l) entries, validators, --version)"
