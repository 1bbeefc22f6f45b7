#!/bin/sh
# Installs what the fuzz targets need on top of scripts/setup.sh: clang with libFuzzer and the
# sanitizer run-times. Only `make fuzz` runs this; `make test` replays the corpora with GCC.
set -eu

sh "$(dirname "$0")/setup.sh"

PACKAGES="clang libclang-rt-14-dev"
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
    echo "setup-fuzz: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi

echo "setup-fuzz: installing$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
