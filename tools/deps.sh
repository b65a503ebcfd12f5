#!/usr/bin/env bash
# Installs the Debian packages the program needs, but only those that are missing.
# Sourced by run.sh and test.sh. Every name is a real Debian 12 package (not a name that
# another package only provides), so dpkg reports it installed and a complete machine
# runs no apt at all.
W9_PACKAGES=(cmake g++ ninja-build ccache pkg-config clang-format
             qt6-base-dev qt6-tools-dev qt6-5compat-dev libhidapi-dev
             fonts-noto-cjk)

w9_install_missing() {
    local missing=()
    for p in "${W9_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}
