#!/bin/sh
# Installs what the Debian package needs on top of scripts/setup.sh: dpkg's tools for the
# package and its library dependencies, the SVG renderer that draws the 256-pixel icon, and the
# validators of the menu entry and the AppStream metainfo. Only `make deb` and `make test-deb`
# run this.
set -eu
exec sh "$(dirname "$0")/setup.sh" dpkg-dev file librsvg2-bin desktop-file-utils appstream
