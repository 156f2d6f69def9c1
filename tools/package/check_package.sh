#!/usr/bin/env bash
# Makes the Debian package from a build folder into a folder of its own and
# checks what it holds: the program, its libraries and tools, the data, the
# menu entry starting the installed program, the ".zorx" file type, the
# settings naming the installed template, and the dependencies the binaries
# need. Usage: check_package.sh BUILD_DIR
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log"
  exit 1
}
deb="$(ls "$out"/zor_*.deb)"
fail=0
contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/Zor ./usr/bin/ZorInstall ./usr/bin/ZorUninstallOld ./usr/bin/ZorDownload \
  ./usr/lib/libZorCore.so ./usr/lib/libZorUi.so ./usr/lib/libZorAppCore.so ./usr/lib/libZorApp.so \
  ./usr/share/zor/Zor.zorx ./usr/share/zor/machine.reg \
  ./usr/share/applications/Zor2020/Zor2020.desktop ./usr/share/mime/packages/zor2020.xml \
  ./usr/share/icons/hicolor/scalable/apps/zor2020.svg; do
  grep -qxF "$f" <<<"$contents" || { echo "missing in the package: $f"; fail=1; }
done
if grep -q '^\./usr/local/' <<<"$contents"; then
  echo "files below /usr/local in the package"
  fail=1
fi
# The shipped forms, which the program copies into each user's data folder.
for f in TemplateUrkundeEinzel.urk TemplateUrkundeDoppel.urk TemplateQuittung.qit; do
  grep -qxF "./usr/share/zor/forms/$f" <<<"$contents" || { echo "missing in the package: forms/$f"; fail=1; }
done
file_of() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "$1"; }
expect() {  # file, text it must hold
  grep -qF -- "$2" <<<"$(file_of "$1")" || { echo "$1 lacks: $2"; fail=1; }
}
expect ./usr/share/applications/Zor2020/Zor2020.desktop 'Exec="/usr/bin/Zor" %f'
expect ./usr/share/applications/Zor2020/Zor2020.desktop 'MimeType=application/x-zor2020-tournament;'
expect ./usr/share/mime/packages/zor2020.xml '<glob pattern="*.zorx"/>'
expect ./usr/share/zor/machine.reg '"DatabaseTemplate"="/usr/share/zor/Zor.zorx"'
depends="$(dpkg-deb -f "$deb" Depends)"
for d in libqt6widgets6 libqt6printsupport6 libqt6network6 libsqlite3-0 libsodium23 libcups2 libqt6svg6 fonts-liberation; do
  grep -q "\b$d\b" <<<"$depends" || { echo "dependency not declared: $d (Depends: $depends)"; fail=1; }
done
[ "$fail" = 0 ] && echo "package $(basename "$deb") checked"
exit "$fail"
