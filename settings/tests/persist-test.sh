#!/bin/sh
# Writes the settings tree, restarts the Wine server (the registry is saved and read back), then checks it.
tool=$1
wine "$tool" write || exit 1
wineserver -k </dev/null >/dev/null 2>&1
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
wine "$tool" check
