# Sourced by run.sh and test.sh: installs the Debian packages the build
# needs when any is missing, and does nothing when all are present.

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo=(sudo)
        else
            echo "These packages are missing and this user cannot install them." >&2
            echo "Run as root:  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# fonts-liberation2: the plots ask for "Arial", and fontconfig offers its
# metric-compatible face for it, so texts take the width they were laid out for.
# desktop-file-utils: the install test validates the menu entry with it.
build_packages=(g++ make cmake ninja-build pkg-config qtbase5-dev libqwt-qt5-dev
                libbenchmark-dev fonts-dejavu-core fonts-liberation2 desktop-file-utils)

# Configures once, then rebuilds only what changed.
configure_build() {
    local dir=$1
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
}
