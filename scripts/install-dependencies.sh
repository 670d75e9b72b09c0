#!/usr/bin/env bash
# Makes sure the Debian packages that building, running and testing need are present.
# As root it installs what is missing; otherwise it prints the one line to run and fails.
set -euo pipefail

packages=(build-essential cmake pkg-config zlib1g-dev libpng-dev googletest libgtest-dev
          console-data tmux)

missing=()
for package in "${packages[@]}"; do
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
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "molvekan: installing ${missing[*]}" >&2
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
