#!/usr/bin/env bash
# Makes sure the Debian packages that a command needs are present: `run` (building and running the
# program), `test` (that and every test tool), `bench` (that, Google Benchmark and dialog, whose
# input box the terminal's start-up, peak memory and CPU per key are measured against), `web` (the
# browser page's build), `package` (the Debian package: the program's and the page's builds and
# Debian's packaging tools).
# As root it installs what is missing; otherwise it prints the one line to run and fails.
set -euo pipefail

# The window display builds on SDL2 and Xlib's headers (libx11-dev), whose handlers it installs.
run_packages=(build-essential cmake pkg-config zlib1g-dev libpng-dev libsdl2-dev libx11-dev libgeographiclib-dev
              libncurses-dev libxml2-dev console-data)
# The web page: Debian's emscripten with the Node packages its tools load, terser for the page's
# script (tools/minify_page.cjs), Python for the font, and npm for the geodesic library it embeds.
web_packages=(cmake make console-data emscripten nodejs node-acorn node-terser python3 npm)
# The tests also build the page and drive it in Chromium through playwright-core from npm. The
# window's tests run their own X server (xvfb), type (xdotool), set the keyboard up (xset and
# xmodmap of x11-xserver-utils), take and compare pictures (imagemagick) and close the window (libx11-dev).
# The install and the package are checked with mandoc and man (man-db, groff-base),
# desktop-file-validate (desktop-file-utils), lintian, dpkg-dev and python-debian (python3-debian,
# which reads the copyright file). The marks' outputs are read back by gpsbabel, xmllint, GeodSolve
# (geographiclib-tools) and pynmea2 (python3-nmea2); socat makes the serial line they are sent through. Fixes come in through socat
# too, and through gpsd, which gpsfake (gpsd-clients) feeds from a log.
# The sources' format is checked with clang-format-14.
test_packages=("${run_packages[@]}" "${web_packages[@]}" googletest libgtest-dev tmux gpsbabel libxml2-utils clang
               clang-format-14 libclang-rt-14-dev chromium npm xvfb xdotool x11-xserver-utils imagemagick libx11-dev
               mandoc man-db groff-base desktop-file-utils lintian dpkg-dev python3-debian geographiclib-tools
               python3-nmea2 socat gpsd gpsd-clients)
bench_packages=("${test_packages[@]}" libbenchmark-dev dialog)
package_packages=("${run_packages[@]}" "${web_packages[@]}" dpkg-dev)

case "${1:-run}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  bench) packages=("${bench_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  package) packages=("${package_packages[@]}") ;;
  *) echo "usage: $0 [run|test|bench|web|package]" >&2; exit 2 ;;
esac

# Node.js and npm may come from elsewhere than Debian (its own packages, which bring npm along);
# a working command is enough for them.
declare -A satisfied_by_command=([nodejs]=node [npm]=npm)

missing=()
for package in "${packages[@]}"; do
  command_name="${satisfied_by_command[$package]:-}"
  if [ -n "$command_name" ] && command -v "$command_name" >/dev/null 2>&1; then
    continue
  fi
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "molvekan: missing packages: ${missing[*]} (install them with your system's package manager)" >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "molvekan: some packages are missing; install them with:" >&2
  echo "  sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "molvekan: installing ${missing[*]}" >&2
# Another install running at the same time (a second build, the system's own updates) holds the
# package database for a while; wait for it instead of failing.
apt_wait=(-o DPkg::Lock::Timeout=300)
apt-get "${apt_wait[@]}" update -qq
DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" install -y -qq "${missing[@]}" >/dev/null
