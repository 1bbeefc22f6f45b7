#!/bin/sh
# Installs every Debian package that building, testing and benchmarking Tessarin needs.
# Idempotent and quick when everything is present; works as root or through sudo.
set -eu

PACKAGES="g++ cmake ninja-build pkg-config make qt6-base-dev qt6-svg-dev libpolyclipping-dev
libjpeg62-turbo-dev libpng-dev libtiff-dev libgif-dev zlib1g-dev libdeflate-dev libgtest-dev
libbenchmark-dev clang-format fonts-dejavu-core qt6-translations-l10n libopencv-video-dev"
# Packages a single target needs on top (scripts/setup-deb.sh), given as arguments.
PACKAGES="$PACKAGES $*"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "setup: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi

echo "setup: installing$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
