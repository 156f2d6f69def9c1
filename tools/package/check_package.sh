#!/usr/bin/env bash
# Makes the Debian package from a build folder into a folder of its own and
# checks it: its files (the program, its private libraries and tools, the data,
# the documents), the version (the program's), the configuration file, the menu
# entry (valid, and startable by launchers that split its Exec line by blanks),
# the ".zorx" file type, the manual pages, lintian without an error and without
# a binary built unhardened, the programs' exit statuses against their manual
# pages, one user's installation leaving the configuration file as the package
# has it, that the installed program on the package's settings runs its update
# program (a due check, against a version page on this machine) and stays open
# after it, and that every library, font and plugin the installed program and
# its update program load at run time comes with the packages it declares.
# Usage: check_package.sh BUILD_DIR [SOURCE_DIR]
set -euo pipefail
build="$1"
src="${2:-$(cd "$(dirname "$0")/../.." && pwd)}"
out="$(mktemp -d)"
page_server=""
zor_pid=""
# Every process this check starts carries this mark in its environment (the programs' children inherit
# it): what still runs with it when the check ends was left behind.
mark="ZOR_PACKAGE_CHECK=$out"
marked() {  # the ids of this user's processes that carry the mark, but this shell's own
  local f
  for f in /proc/[0-9]*/environ; do
    [ "${f#/proc/}" != "$$/environ" ] || continue
    tr '\0' '\n' 2>/dev/null <"$f" | grep -qxF "$mark" && basename "$(dirname "$f")"
  done
  return 0
}
stop() {  # process id: ended, and waited for when it is this shell's child
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  local pid
  for pid in $zor_pid $page_server $(marked); do
    stop "$pid"
  done
  rm -rf "$out"
}
trap cleanup EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log"
  exit 1
}
deb="$(ls "$out"/zor_*.deb)"
fail=0
problem() {
  echo "$*"
  fail=1
}
libdir="./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/zor"

# The files.
contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/Zor ./usr/bin/ZorInstall ./usr/bin/ZorUninstallOld ./usr/bin/ZorDownload ./usr/bin/zor_sheetrender \
  "$libdir/libZorCore.so" "$libdir/libZorUi.so" "$libdir/libZorAppCore.so" "$libdir/libZorApp.so" \
  ./usr/share/zor/Zor.zorx ./usr/share/zor/debian-package ./etc/zor/machine.reg \
  ./usr/share/doc/zor/copyright ./usr/share/doc/zor/changelog.gz \
  ./usr/share/applications/Zor2020/Zor2020.desktop ./usr/share/mime/packages/zor2020.xml \
  ./usr/share/icons/hicolor/scalable/apps/zor2020.svg \
  ./usr/share/man/man1/Zor.1.gz ./usr/share/man/man1/ZorInstall.1.gz ./usr/share/man/man1/ZorUninstallOld.1.gz \
  ./usr/share/man/man1/ZorDownload.1.gz ./usr/share/man/man1/zor_sheetrender.1.gz; do
  grep -qxF "$f" <<<"$contents" || problem "missing in the package: $f"
done
grep '^\./usr/local/' <<<"$contents" && problem "files below /usr/local in the package"
grep -E '^\./usr/lib/([^/]+/)?[^/]+\.so' <<<"$contents" && problem "libraries in the system's library folder"
grep -qxF ./usr/share/zor/machine.reg <<<"$contents" && problem "machine-wide settings below /usr/share"

# The version is the program's; the change log's last entry names it.
program_version="$(sed -n 's/.*IDS_APP_VERSION "[^"]*Version \([0-9.]*\))".*/\1/p' "$src/res/strings/files.txt")"
version="$(dpkg-deb -f "$deb" Version)"
[ -n "$program_version" ] && [ "$version" = "$program_version" ] ||
  problem "package version $version, program version $program_version"
root="$out/root"
dpkg-deb -x "$deb" "$root"
changelog_version="$(zcat "$root/usr/share/doc/zor/changelog.gz" | sed -n '1s/^zor (\([^)]*\)).*/\1/p')"
[ "$changelog_version" = "$version" ] || problem "the change log's last entry is $changelog_version, not $version"

# Private libraries need no ldconfig, and a package calls it through dpkg's trigger only.
for script in postinst postrm preinst prerm; do
  if dpkg-deb --ctrl-tarfile "$deb" | tar -xO "./$script" 2>/dev/null | grep -q ldconfig; then
    problem "the $script script calls ldconfig"
  fi
done

# The configuration file the package manager keeps, and the package's mark.
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles 2>/dev/null | grep -qxF /etc/zor/machine.reg ||
  problem "/etc/zor/machine.reg is no conffile"
grep -qF '"DatabaseTemplate"="/usr/share/zor/Zor.zorx"' "$root/etc/zor/machine.reg" ||
  problem "the machine-wide settings do not name the installed template"
[ "$(cat "$root/usr/share/zor/debian-package")" = "$(dpkg-deb -f "$deb" Package)" ] ||
  problem "the package's mark does not name the package"

# The menu entry: valid, and its program is the Exec line's first word as it
# stands, which is what xdg-open takes when it knows no desktop.
entry="$root/usr/share/applications/Zor2020/Zor2020.desktop"
desktop-file-validate "$entry" || problem "the menu entry is not valid"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
read -r first _ <<<"$exec_line"
[ "$first" = /usr/bin/Zor ] && [ -x "$root$first" ] ||
  problem "the menu entry's program is '$first' (Exec=$exec_line), not the installed /usr/bin/Zor"
grep -qxF 'MimeType=application/x-zor2020-tournament;' "$entry" || problem "the menu entry lacks the file type"
grep -qF '<glob pattern="*.zorx"/>' "$root/usr/share/mime/packages/zor2020.xml" ||
  problem "the file type lacks *.zorx"

# What a Debian maintainer checks, with the informational and pedantic tags shown.
if ! lintian --fail-on error --display-info --pedantic "$deb" >"$out/lintian.log" 2>&1; then
  cat "$out/lintian.log"
  problem "lintian finds errors"
fi
# The binaries are built with the hardening flags (cmake/ZorHardening.cmake).
if grep -E ': hardening-' "$out/lintian.log"; then
  problem "lintian finds binaries built without hardening"
fi
# Every program has its manual page, and the pages read without a fault.
if grep -E ': (no-manual-page|groff-message|manual-page-from-template|bad-whatis-entry|manpage-has-)' "$out/lintian.log"; then
  problem "lintian finds a missing or faulty manual page"
fi
# The settings' lock file is no file of the package (dpkg could not remove /etc/zor on purge).
grep '\.lock$' <<<"$contents" && problem "a lock file in the package"

# The shipped forms, which the program copies into each user's data folder.
for f in TemplateUrkundeEinzel.urk TemplateUrkundeDoppel.urk TemplateQuittung.qit; do
  grep -qxF "./usr/share/zor/forms/$f" <<<"$contents" || problem "missing in the package: forms/$f"
done
# The print queues' sources and options come from libcups, which the program loads when it needs them.
grep -q '\blibcups2\b' <<<"$(dpkg-deb -f "$deb" Depends)" || problem "dependency not declared: libcups2"

# What the installed program loads at run time, from the unpacked package: its
# window (tool-bar pictures, fonts, translations), its update check and a draw
# sheet printed. The package's settings with its paths below the unpacked root,
# and the version page served on this machine.
home="$out/home"
mkdir -p "$home/Documents"
page="$out/page"
mkdir -p "$page"
printf '<html><body>Aktuelle Version: %s</body></html>\n' "$version" >"$page/version.html"
env "$mark" python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$page" >"$out/page.log" 2>&1 &
page_server=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/.* port \([0-9][0-9]*\) .*/\1/p' "$out/page.log")"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || problem "no version page could be served on this machine"
sed "s|=\"/usr\([/\"]\)|=\"$root/usr\1|g" "$root/etc/zor/machine.reg" |
  awk -v page="http://127.0.0.1:$port/version.html" \
    '{ print } $0 == "[Software\\Mirexa\\Zor2020]" { print "\"VersionPage\"=\"" page "\"" }' >"$out/machine.reg"
grep -qF '"VersionPage"' "$out/machine.reg" || problem "the package's settings have no section of the program"
last_check() {  # the home whose settings hold a completed update check
  grep -q '^"LastCheck"=dword:' "$1/.config/Mirexa/Zor2020/user.reg" 2>/dev/null
}
program_env() {  # home, then the program and its arguments
  local h="$1"
  shift
  env -i PATH=/usr/bin:/bin HOME="$h" XDG_CONFIG_HOME="$h/.config" LANG=de_DE.UTF-8 "$mark" \
    QT_QPA_PLATFORM=offscreen ZOR_MACHINE_CONFIG="$out/machine.reg" "$@"
}
# The update check is due (a new user) and runs before the window; the program
# then leaves after the first turn of its event loop.
run_traced() {  # log, program and arguments
  local log="$1"
  shift
  program_env "$home" ZOR_QUIT_AFTER_START=1 \
    timeout 120 strace -f -qq -z -e trace=openat,open,execve,mmap -o "$log" "$@" >>"$out/run.log" 2>&1
}
if ! strace -f -qq -o /dev/null true 2>"$out/strace.log"; then
  cat "$out/strace.log"
  problem "strace cannot follow a program here, so what the program loads is unknown"
else
  run_traced "$out/window.trace" "$root/usr/bin/Zor" || {
    cat "$out/run.log"
    problem "the installed program did not start"
  }
  grep -qF "execve(\"$root/usr/bin/ZorDownload\"" "$out/window.trace" ||
    problem "the installed program did not start its update program $root/usr/bin/ZorDownload"
  last_check "$home" || problem "the installed program's update check did not complete"
  python3 "$src/tools/package/debdeps.py" runtime "$deb" "$out/window.trace" || problem "undeclared run-time needs"
fi

# The installed program with a due update check stays open after the check.
home2="$out/home2"
mkdir -p "$home2/Documents"
# Started by env from this shell, not through a function (whose subshell $! would name): env becomes the
# program, so $! is the program itself.
env -i PATH=/usr/bin:/bin HOME="$home2" XDG_CONFIG_HOME="$home2/.config" LANG=de_DE.UTF-8 "$mark" \
  QT_QPA_PLATFORM=offscreen ZOR_MACHINE_CONFIG="$out/machine.reg" "$root/usr/bin/Zor" >>"$out/run.log" 2>&1 &
zor_pid=$!
for _ in $(seq 600); do
  last_check "$home2" && break
  kill -0 "$zor_pid" 2>/dev/null || break
  sleep 0.1
done
sleep 2
if ! last_check "$home2"; then
  cat "$out/run.log"
  problem "the installed program's update check did not complete"
elif ! kill -0 "$zor_pid" 2>/dev/null; then
  cat "$out/run.log"
  problem "the installed program ended after its update check"
fi
stop "$zor_pid"
zor_pid=""

# The tools from the unpacked package as a user starts them without a window system, on the package's own
# configuration file.
tool_env=(env -i "$mark" PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
  TMPDIR="$out" LANG=de_DE.UTF-8 ZOR_MACHINE_CONFIG="$root/etc/zor/machine.reg")
exit_section() {  # a manual page's EXIT STATUS section as one line
  zcat "$root/usr/share/man/man1/$1.1.gz" | awk '/^\.SH /{on = ($0 ~ /EXIT STATUS/); next} on' | tr '\n' ' '
}
# The shell sees an exit status modulo 256: a page never names one above 255.
for page in Zor ZorInstall ZorUninstallOld ZorDownload zor_sheetrender; do
  for n in $(exit_section "$page" | grep -oE '\b[0-9]+\b' || true); do
    [ "$n" -le 255 ] || problem "the manual page of $page names the exit status $n, which the shell never sees"
  done
done
run_env=("${tool_env[@]}")
expect_status() {  # program status "what the page says after the status", then the arguments
  local program="$1" status="$2" what="$3" rc=0
  shift 3
  "${run_env[@]}" timeout 120 "$root/usr/bin/$program" "$@" >"$out/tool.out" 2>"$out/tool.err" </dev/null || rc=$?
  [ "$rc" = "$status" ] || {
    cat "$out/tool.out" "$out/tool.err"
    problem "$program $*: exit status $rc, not $status"
  }
  grep -qF -- "$status $what" <<<"$(exit_section "$program")" ||
    problem "the manual page of $program does not say \"$status $what\""
}
packaged_conffile="$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./etc/zor/machine.reg | sha256sum)"
expect_status ZorInstall 2 "for a wrong command line" bogus
expect_status ZorInstall 2 "for a wrong command line" install --bogus
expect_status ZorInstall 2 "for a wrong command line" package
[ -f "$home/.local/share/applications/Zor2020/Zor2020.desktop" ] && problem "a wrong command line installed"
# A refusal is printed once on stderr (without a window system no message box stands in for it).
expect_status ZorInstall 67 "when the action failed or was refused" install --all-users --prefix "$root/usr"
[ "$(grep -c 'sudo apt remove zor' "$out/tool.err")" = 1 ] || {
  cat "$out/tool.err"
  problem "the refusal is not printed exactly once"
}
# One user's installation (root's too) writes his own entries, never the package's configuration file.
expect_status ZorInstall 0 "on success" install --prefix "$root/usr"
[ -f "$home/.local/share/applications/Zor2020/Zor2020.desktop" ] || problem "one user's install made no menu entry"
[ "$(sha256sum <"$root/etc/zor/machine.reg")" = "$packaged_conffile" ] ||
  problem "one user's install changed the configuration file /etc/zor/machine.reg"
expect_status ZorUninstallOld 0 "in every case"
expect_status ZorDownload 0 "no folder given"
expect_status ZorDownload 7 "the page could not be read" "$home" 1
expect_status zor_sheetrender 1 "for a wrong command line"
expect_status zor_sheetrender 1 "for a wrong command line" "$root/usr/share/zor/Zor.zorx" 1 "$out/x.png" --bogus
expect_status zor_sheetrender 2 "when the file cannot be opened" "$out/fehlt.zorx" 1 "$out/x.png"
expect_status zor_sheetrender 4 "when the output's name ends in neither" "$root/usr/share/zor/Zor.zorx" 1 "$out/x.gif"

# The program on settings whose program folder is gone ends at once, without a window or a question.
sed "s|^\"ZorPath\"=.*|\"ZorPath\"=\"$out/fehlt\"|" "$out/machine.reg" >"$out/incomplete.reg"
run_env=("${tool_env[@]}" QT_QPA_PLATFORM=offscreen ZOR_MACHINE_CONFIG="$out/incomplete.reg")
expect_status Zor 1 "when the installation is incomplete"

# Nothing it started outlives the check.
stop "$page_server"
page_server=""
sleep 0.5
left="$(marked)"
if [ -n "$left" ]; then
  for pid in $left; do
    problem "left running: process $pid, $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
    stop "$pid"
  done
fi

[ "$fail" = 0 ] && echo "package $(basename "$deb") checked"
exit "$fail"
