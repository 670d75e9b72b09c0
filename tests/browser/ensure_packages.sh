#!/bin/sh
# Installs the browser test's npm packages into DIR (which holds package.json and
# package-lock.json) with `npm ci`, unless the installed ones are already those of the lock file.
set -eu
dir="$1"
cd "$dir"
if [ -f node_modules/playwright-core/package.json ] && cmp -s package-lock.json node_modules/.molvekan-lock; then
  exit 0
fi
npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json node_modules/.molvekan-lock
