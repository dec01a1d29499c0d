#!/usr/bin/env bash
# usage: fetch_source.sh PACKAGE FOLDER
# Unpacks the upstream sources of a Debian package into FOLDER/PACKAGE, leaving the system's package lists alone.
set -euo pipefail
package=$1
apt=$2/apt
options=(-qq -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")

if [[ ! -f $apt/updated ]]; then
    mkdir -p "$apt"/{sources,lists/partial,cache}
    shopt -s nullglob
    cat /dev/null /etc/apt/sources.lis[t] /etc/apt/sources.list.d/*.list | sed -n 's/^deb /deb-src /p' >"$apt/sources.list"
    for file in /etc/apt/sources.list.d/*.sources; do
        sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources/${file##*/}"
    done
    # A third-party archive without sources fails the update; the download below tells whether that matters.
    apt-get "${options[@]}" update && touch "$apt/updated"
fi

work=$(mktemp -d -p "$2")
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get "${options[@]}" source --download-only "$package"
mkdir unpacked
tar -xf ./*.orig.tar.?z -C unpacked --strip-components=1
mv unpacked "$2/$package"
