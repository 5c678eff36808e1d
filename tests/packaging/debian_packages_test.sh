#!/usr/bin/env bash
# The Debian packages of the build tree: debian/rules packages it into a temporary folder
# (packaging/build-debs) beside the source package, lintian --pedantic must report nothing on them but
# initial-upload-closes-no-bugs, then apt installs them on this machine, the installed programs run from
# /usr/bin on the shared library in the multiarch folder, and the packages are purged again, leaving the
# machine's package list as it was.
#
# The machine is only changed when that can be undone: not as a normal user, not when a package of
# ours is installed already (it is left alone), and not when apt would have to install, upgrade or
# remove anything besides our packages. Each of these skips (exit 77) with the reason.
#   debian_packages_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
# shellcheck source=../support/wait_for_line.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/wait_for_line.sh"
source_dir=${1:?usage: debian_packages_test.sh SOURCE_DIR BUILD_DIR}
build_dir=${2:?usage: debian_packages_test.sh SOURCE_DIR BUILD_DIR}

skip() {
  echo "SKIP: $*"
  exit 77
}
fail() {
  echo "FAIL: $*"
  exit 1
}
apt_options=(-o DPkg::Lock::Timeout=60 -o APT::Install-Recommends=false)
export DEBIAN_FRONTEND=noninteractive

work=$(mktemp -d)
packages=()
installed=
cleanup() {
  if [[ -n $installed ]]; then
    apt-get purge -y -q "${apt_options[@]}" "${packages[@]}" >"$work/purge.log" 2>&1 ||
      echo "FAIL: purging ${packages[*]} after a failure did not work: $(tail -5 "$work/purge.log")"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# apt reads local packages as its own user: the folder must be open to it.
chmod 755 "$work"

for tool in dpkg-buildpackage dh; do
  command -v $tool >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done
"$source_dir/packaging/build-debs" "$build_dir" "$work" >"$work/build-debs.log" 2>&1 ||
  fail "the packages were not built: $(tail -30 "$work/build-debs.log")"
# The packages themselves; lintian and apt leave the debugging symbols (-dbgsym) aside.
debs=()
for deb in "$work"/*.deb; do
  [[ $deb == *-dbgsym_* ]] || debs+=("$deb")
done
[[ -f ${debs[0]:-} ]] || fail "no .deb in $work: $(tail -20 "$work/build-debs.log")"
for deb in "${debs[@]}"; do
  packages+=("$(dpkg-deb -f "$deb" Package)")
done
# The project's version, without the Debian revision.
version=$(dpkg-deb -f "${debs[0]}" Version)
version=${version%-*}
echo "packages: ${packages[*]}, version $version"

command -v lintian >/dev/null || skip "lintian is not installed (scripts/install-deps installs it)"
# The source package too, as dpkg-source makes it from the checkout without its build folders.
mkdir "$work/velmora"
tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude='./obj-*' -cf - . | tar -C "$work/velmora" -xf -
(cd "$work" && dpkg-source --build velmora) >"$work/dpkg-source.log" 2>&1 ||
  fail "dpkg-source did not build the source package: $(tail -20 "$work/dpkg-source.log")"
rm -rf "$work/velmora"
# Every tag of every level counts (--pedantic, --display-info); the one the packages may have is the
# first upload's. Overrides (debian/*.lintian-overrides) say why a tag does not apply.
lintian --pedantic --display-info --info --tag-display-limit 0 "${debs[@]}" "$work"/*.dsc >"$work/lintian.log" 2>&1
lintian_status=$?
tags=$(grep -E '^[EWIPX]: ' "$work/lintian.log" | grep -v ': initial-upload-closes-no-bugs')
[[ $lintian_status -le 1 && -z $tags ]] ||
  fail "lintian (exit status $lintian_status) reports: $(grep -v '^N:  ' "$work/lintian.log")"
for deb in "${debs[@]}"; do
  [[ $(dpkg-deb -f "$deb" Package) == libvoicemodem-dev ]] && continue
  depends=$(dpkg-deb -f "$deb" Depends)
  case $(dpkg-deb -f "$deb" Package) in
    libvoicemodem1 | velmora-shopping) ;;
    *) [[ $depends == *"libvoicemodem1 (>= "* ]] ||
         fail "$(basename "$deb") does not depend on libvoicemodem1 (>= a version): $depends" ;;
  esac
done

[[ $(id -u) -eq 0 ]] || skip "installing the packages with apt needs root"
command -v apt-get >/dev/null || skip "apt-get is not installed"
# One run at a time on this machine (other checkouts' suites too): from the check below to the purge,
# the machine's packages are ours to compare.
exec 9>/run/lock/velmora-debian-packages-test
flock -w 200 9 || skip "another run of this test held /run/lock/velmora-debian-packages-test for 200 s"
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)
  [[ -z $status || $status == "unknown ok not-installed" ]] ||
    skip "$package is on this machine already ($status); the test leaves it alone"
done

# A dry run first: apt may install our packages and nothing else.
apt-get install -s -y "${apt_options[@]}" "${debs[@]}" >"$work/simulate.log" 2>&1 ||
  skip "apt cannot install the packages here: $(tail -5 "$work/simulate.log")"
others=$(grep -E '^(Inst|Remv|Purg) ' "$work/simulate.log" | awk '{print $2}' | grep -vxF -f <(printf '%s\n' "${packages[@]}"))
[[ -z $others ]] || skip "apt would also install or remove $(echo $others); run scripts/install-deps first"

dpkg-query -W -f='${Package}:${Architecture} ${Version} ${Status}\n' >"$work/before"
installed=1
apt-get install -y -q "${apt_options[@]}" "${debs[@]}" >"$work/install.log" 2>&1 ||
  fail "apt-get install failed: $(tail -20 "$work/install.log")"

failures=0
check() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# vmodem runs on the installed shared library, found by the dynamic linker in the multiarch folder.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
loaded=$(ldd /usr/bin/vmodem | sed -n 's/^[[:space:]]*libvoicemodem\.so\.1 => \([^ ]*\) .*/\1/p')
[[ -n $loaded ]] && loaded=$(realpath -s "$loaded")  # the run path's /usr/bin/../lib/... as /usr/lib/...
[[ $loaded == /usr/lib/$multiarch/libvoicemodem.so.1 || $loaded == /lib/$multiarch/libvoicemodem.so.1 ]] ||
  check "/usr/bin/vmodem loads libvoicemodem.so.1 from '${loaded:-nowhere}', not from /usr/lib/$multiarch"
/usr/bin/vmodem --help >"$work/vmodem.out" 2>&1 || check "/usr/bin/vmodem --help failed: $(cat "$work/vmodem.out")"
grep -q '^Usage: vmodem ' "$work/vmodem.out" || check "vmodem --help printed no usage: $(head -3 "$work/vmodem.out")"

# modemsim prints its device on its first line and ends with status 0 on SIGTERM.
/usr/bin/modemsim --type usr >"$work/modemsim.out" 2>&1 &
simulator=$!
wait_for_line "$work/modemsim.out" . 10
device=$(head -1 "$work/modemsim.out")
kill -TERM "$simulator" 2>/dev/null
wait "$simulator"
simulator_status=$?
[[ $device =~ ^/dev/pts/[0-9]+$ ]] || check "modemsim printed no device within 10 s: '$device'"
[[ $simulator_status -eq 0 ]] || check "modemsim ended with status $simulator_status on SIGTERM"

for page in vmodem modemsim velmora-shopping; do
  [[ $(man -w "$page" 2>&1) == /usr/share/man/man1/$page.1.gz ]] ||
    check "man -w $page: $(man -w "$page" 2>&1)"
done

# The program loads with its libraries and is of the packages' version.
shopping=$(/usr/bin/velmora-shopping --version 2>&1)
[[ $shopping == "velmora-shopping $version" ]] || check "velmora-shopping --version: $shopping"
for file in /usr/share/applications/velmora-shopping.desktop /usr/share/icons/hicolor/48x48/apps/velmora.png \
  /usr/share/metainfo/org.velmora.Shopping.metainfo.xml; do
  [[ -f $file ]] || check "$file is not installed"
done

# The library is in the loader's cache (the ldconfig trigger), and the development files find it.
# grep without -q reads to the end: ending early would kill ldconfig by SIGPIPE and fail the pipe.
ldconfig -p | grep '^[[:space:]]*libvoicemodem\.so\.1 ' >/dev/null || check "libvoicemodem.so.1 is not in the ldconfig cache"
# The installed library exports exactly the recorded symbols.
"$source_dir/packaging/library-interface" symbols "/usr/lib/$multiarch/libvoicemodem.so.1" >"$work/symbols.log" 2>&1 ||
  check "the installed library's exports: $(cat "$work/symbols.log")"
modversion=$(pkg-config --modversion voicemodem 2>&1)
[[ $modversion == "$version" ]] || check "pkg-config --modversion voicemodem: $modversion"
libdir=$(pkg-config --variable=libdir voicemodem)
[[ $libdir == /usr/lib/$multiarch ]] || check "voicemodem.pc's libdir is $libdir, not /usr/lib/$multiarch"
# Plain paths: nothing of the .pc file's own place in what users' builds get.
read -ra flags <<<"$(pkg-config --cflags --libs voicemodem)"
[[ "${flags[*]}" == "-I/usr/include/velmora -lvoicemodem" ]] || check "pkg-config --cflags --libs voicemodem: ${flags[*]}"
[[ $(readlink -f "$libdir/libvoicemodem.so") == "$(readlink -f "$libdir")"/libvoicemodem.so.1.* ]] ||
  check "the link $libdir/libvoicemodem.so does not lead to the library"

apt-get purge -y -q "${apt_options[@]}" "${packages[@]}" >"$work/purge.log" 2>&1 ||
  fail "apt-get purge failed: $(tail -20 "$work/purge.log")"
installed=
dpkg-query -W -f='${Package}:${Architecture} ${Version} ${Status}\n' >"$work/after"
diff "$work/before" "$work/after" >"$work/changes" || check "the package list changed: $(cat "$work/changes")"
for file in /usr/bin/vmodem /usr/bin/modemsim /usr/bin/velmora-shopping "$libdir/libvoicemodem.so.1"; do
  [[ ! -e $file ]] || check "$file is still there after the purge"
done

[[ $failures -eq 0 ]] || exit 1
echo "PASS"
