#!/bin/sh
# bootstrap-without-sudo.sh BOOTSTRAP: a user who is not root, on a system without sudo and with packages
# missing, gets a plain message and a non-zero exit before anything is installed.
bootstrap="$1"
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# Only the commands the script needs; no sudo among them.
for tool in grep; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\ntouch "%s/apt-get-ran"\n' "$bin" >"$bin/apt-get"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"
out=$(PATH="$bin" "$(command -v bash)" "$bootstrap" 2>&1); rc=$?
printf '%s\n' "$out"
[ "$rc" -ne 0 ] || { echo "expected a non-zero exit, got 0"; exit 1; }
[ ! -e "$bin/apt-get-ran" ] || { echo "apt-get ran"; exit 1; }
printf '%s\n' "$out" | grep -q "run scripts/bootstrap as root, or install sudo first" ||
  { echo "expected the message saying what to do"; exit 1; }
