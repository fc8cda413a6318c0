# Shared by the scripts of this folder; sourced, not run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the packages of packages.txt that the machine lacks.
install_packages() {
    local package missing=() sudo=()
    while read -r package; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done <"$root/scripts/packages.txt"
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}"
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    install_packages
    # A preset changed since the build was configured (flags, say) configures it again.
    if [ ! -f "$root/build/$preset/build.ninja" ] || [ "$root/CMakePresets.json" -nt "$root/build/$preset/CMakeCache.txt" ]; then
        (cd "$root" && cmake --preset "$preset" --log-level=WARNING)
    fi
    cmake --build "$root/build/$preset" --parallel "${JOBS:-$(nproc)}" --target "${@:-all}"
}

# A digest of the SQL that a new database is made from.
schema_digest() {
    (cd "$root/db" && find . -type f -not -path './sample/*' -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum)
}
