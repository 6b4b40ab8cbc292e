# Shared by scripts/run and scripts/test: installing what a fresh Debian 12 machine lacks, and
# configuring and building one build folder.

TONVARIUM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

TONVARIUM_PACKAGES=(
    cmake ninja-build g++ clang lld ccache pkg-config
    juce-modules-source zlib1g-dev libasound2-dev libx11-dev libxext-dev libxcursor-dev
    libxinerama-dev libxrandr-dev libxcomposite-dev libfreetype-dev libfontconfig1-dev
    libpng-dev libjpeg-dev
    libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
    xvfb xauth xclip fonts-liberation2 fonts-ipafont-gothic
    unzip zip python3 python3-xlib libxml2-utils desktop-file-utils shared-mime-info
)

tonvarium_install_packages() {
    local missing=()
    local package
    for package in "${TONVARIUM_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" != "0" ]; then
        command -v sudo >/dev/null 2>&1 || { echo "Please install as root: ${missing[*]}" >&2; return 1; }
        sudo="sudo"
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

tonvarium_jobs() {
    nproc 2>/dev/null || echo 4
}

# tonvarium_build FOLDER [cmake options...]: configures (once) and builds one build folder.
tonvarium_build() {
    local folder="$1"
    shift
    cmake -S "$TONVARIUM_ROOT" -B "$folder" -G Ninja "$@" >"$folder.configure.log" 2>&1 \
        || { cat "$folder.configure.log" >&2; return 1; }
    cmake --build "$folder" -j "$(tonvarium_jobs)" || return 1
}
