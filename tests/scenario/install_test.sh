#!/bin/sh
# Installs the build into a temporary prefix and runs the installed program from PATH in
# another folder: it must find its own installed pack (marked here by a version of its own),
# draw the table screen and write its dump. Validates the desktop entry and the AppStream
# metainfo where the validators are installed.
#   install_test.sh BUILD_DIR APP_ID
set -eu
build="$1" id="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }

for f in bin/periodic-table share/periodic-table/package.json share/periodic-table/config.json \
         share/periodic-table/fonts/OpenSans-Regular.ttf \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         share/man/man1/periodic-table.1 "share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for n in 16 22 24 32 48 64 128 256 512; do
  [ -f "$prefix/share/icons/hicolor/${n}x${n}/apps/$id.png" ] || fail "the ${n}x${n} icon is not installed"
done
[ ! -e "$prefix/share/periodic-table/.stamp" ] || fail "the build's stamp file is installed"

# The installed pack says who it is, so the run shows which pack it read.
sed -i 's/"version": *"[^"]*"/"version": "0.0.7357"/' "$prefix/share/periodic-table/package.json"

mkdir "$tmp/elsewhere"
cat >"$tmp/elsewhere/run.txt" <<'SCRIPT'
wait 3000
screenshot shot.png
dump dump.json
SCRIPT
(cd "$tmp/elsewhere" && PATH="$prefix/bin:$PATH" periodic-table --headless --script run.txt \
  --device phone-ios-2x --data-dir "$tmp/data") || fail "the installed program failed"
head -c 8 "$tmp/elsewhere/shot.png" | od -An -c | grep -q 'P   N   G' || fail "no screenshot"
grep -q '0.0.7357' "$tmp/elsewhere/dump.json" || fail "the installed program did not read the installed pack"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate rejects the desktop entry"
else
  echo "install test: desktop-file-validate not installed, desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli rejects the metainfo"
else
  echo "install test: appstreamcli not installed, metainfo not validated"
fi
echo "install test: passed"
