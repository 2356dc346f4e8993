#!/usr/bin/env bash
# Runs the tests, or builds and installs the Debian package, in a Debian 13
# (trixie) root made with mmdebstrap, on a clean copy of the committed tree.
#
# Usage: scripts/debian13.sh test [CTEST-OPTION...]  ./scripts/test.sh in the root
#        scripts/debian13.sh package         builds the package there, installs
#                                            it with apt, runs lintian, starts it
#        scripts/debian13.sh install DEB     the same for a package built elsewhere
#        scripts/debian13.sh shell [CMD...]  a shell (or CMD) in the root, mounted
#
# The root is made once and kept, with every package installed in it, so the
# second run only copies the tree and builds. Variables:
#   KOLVASH_DEBIAN13_ROOT  where the root is kept (${XDG_CACHE_HOME:-~/.cache}/kolvash/debian13)
#   KOLVASH_DEBIAN_MIRROR  the archive (the first Debian archive of the host's apt sources)
#   KOLVASH_REV            the commit copied into the root (HEAD)
# The tree is copied to /root/kolvash in the root; the package and a
# screenshot of the started game are left in /root/kolvash-out.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
root=${KOLVASH_DEBIAN13_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/kolvash/debian13}
tree=/root/kolvash
out=/root/kolvash-out
suite=trixie

usage() {
    sed -n '5,9s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

# The archive the host's apt uses, so that the root comes from the same place.
host_mirror() {
    local uri
    uri=$( (grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}'
            grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
                sed -E 's/^deb +(\[[^]]*\] +)?([^ ]+).*/\2/') |
          grep -E '/debian/?$' | head -n 1 || true)
    if [[ -z $uri ]]; then
        echo "No Debian archive in this machine's apt sources: set KOLVASH_DEBIAN_MIRROR" >&2
        return 1
    fi
    echo "${uri%/}"
}

ensure_mmdebstrap() {
    command -v mmdebstrap >/dev/null && return
    echo "Installing: mmdebstrap"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends mmdebstrap
}

# Made under a temporary name and moved into place at the end, so that a run
# stopped half-way leaves no half-made root behind to be reused.
make_root() {
    [[ -e $root/etc/debian_version ]] && return
    ensure_mmdebstrap
    local mirror
    mirror=${KOLVASH_DEBIAN_MIRROR:-$(host_mirror)}
    local security=${mirror%/debian}/debian-security
    echo "Making the Debian 13 root in $root from $mirror"
    mkdir -p "$(dirname "$root")"
    rm -rf "$root.new"
    mmdebstrap --variant=apt --include=git,ca-certificates --aptopt='APT::Install-Recommends "false"' \
        "$suite" "$root.new" \
        "deb $mirror $suite main" "deb $mirror $suite-updates main" \
        "deb $security $suite-security main"
    mv "$root.new" "$root"
}

# The work tree may belong to the user who ran sudo.
source_git() {
    git -c safe.directory='*' -C "$source_dir" "$@"
}

# The clean copy: a clone of the committed tree, without the host's build
# folders or uncommitted changes.
copy_tree() {
    local rev
    rev=$(source_git rev-parse --verify "${KOLVASH_REV:-HEAD}^{commit}")
    if [[ -n $(source_git status --porcelain --untracked-files=no) ]]; then
        echo "Note: uncommitted changes are not copied; testing commit $rev" >&2
    fi
    rm -rf "$root$tree"
    git -c safe.directory='*' clone --quiet --no-checkout --no-hardlinks "$source_dir" "$root$tree"
    git -c safe.directory='*' -C "$root$tree" checkout --quiet --detach "$rev"
    echo "Copied commit $(git -C "$root$tree" log -1 --format='%h %s') to $tree"
}

mounted=()
# shellcheck disable=SC2317 # called by the trap
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    mounted=()
}

mount_in_root() {
    local target=$root$1
    shift
    mount "$@" "$target"
    mounted+=("$target")
}

# Run in a mount namespace of its own, so that nothing mounted here reaches
# the host, even when the trap cannot run.
mount_all() {
    trap unmount_all EXIT
    mount_in_root /proc -t proc proc
    mount_in_root /sys -t sysfs sysfs -o ro,nosuid,nodev,noexec
    mount_in_root /dev --bind /dev
    mount_in_root /dev/pts -t devpts devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5
    mount_in_root /dev/ptmx --bind "$root/dev/pts/ptmx"
    mount_in_root /dev/shm -t tmpfs shm -o mode=1777,nosuid,nodev
    mount_in_root /tmp -t tmpfs tmp -o mode=1777,nosuid,nodev
    mount_in_root /run -t tmpfs run -o mode=0755,nosuid,nodev
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games "$@"
}

# Options are handed to ctest through scripts/test.sh.
run_tests() {
    in_root bash -c 'cd "$0" && ./scripts/test.sh "$@"' "$tree" "$@"
}

build_package() {
    in_root bash -euo pipefail -c "
        cd $tree
        scripts/deps.sh test
        cmake --preset default -DKOLVASH_BENCH=OFF -DBUILD_TESTING=OFF
        cmake --build --preset default -j \$(nproc)
        cd build && rm -f kolvash_*.deb && cpack -G DEB
        mkdir -p $out && rm -f $out/*.deb && cp kolvash_*.deb $out/"
}

# Installs the package with apt (as a user would), runs lintian on it and
# starts the installed game in a virtual X server until its window shows.
check_package() {
    local deb=$1
    in_root bash -euo pipefail -c "
        cd $out
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall ./$deb
        dpkg -s kolvash | grep -E '^(Version|Depends):'
        echo 'lintian:'
        lintian --pedantic --display-info ./$deb && echo '  no error'
        $(declare -f start_game)
        start_game"
}

# Runs inside the root: the installed game on Xvfb (display number picked by
# Xvfb itself), a screenshot once its window is mapped.
# shellcheck disable=SC2317 # copied into the root's shell by check_package
start_game() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>/tmp/display 2>/dev/null &
    local server=$! display="" game="" i
    for ((i = 0; i < 100; i++)); do
        display=$(cat /tmp/display)
        [[ -z $display ]] || break
        sleep 0.1
    done
    [[ -n $display ]] || { echo "Xvfb did not start" >&2; return 1; }
    DISPLAY=:$display QT_QPA_PLATFORM=xcb /usr/games/kolvash 2>/tmp/game.log &
    game=$!
    local window=""
    for ((i = 0; i < 300; i++)); do
        window=$(DISPLAY=:$display xwininfo -root -children 2>/dev/null | grep -o '"Kolvash #[0-9]*"' || true)
        [[ -z $window ]] || break
        sleep 0.1
    done
    [[ -n $window ]] && sleep 1 && DISPLAY=:$display import -window root "$PWD/started.png"
    kill "$game" "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    if [[ -z $window ]]; then
        echo "The game showed no window within 30 s:" >&2
        cat /tmp/game.log >&2
        return 1
    fi
    echo "The game started: window $window; screenshot in $PWD/started.png"
}

install_given() {
    local deb=$1
    [[ -f $deb ]] || { echo "no such package: $deb" >&2; exit 2; }
    mkdir -p "$root$out"
    rm -f "$root$out"/*.deb
    cp "$deb" "$root$out/"
    # lintian, Xvfb and xwininfo come with the test packages.
    in_root bash -c "cd $tree && scripts/deps.sh test"
    check_package "$(basename "$deb")"
}

inside() {
    local command=$1
    shift
    mount_all
    case $command in
    test) run_tests "$@" ;;
    package)
        build_package
        local built=("$root$out"/kolvash_*.deb)
        check_package "$(basename "${built[0]}")"
        ;;
    install) install_given "$1" ;;
    shell) if [[ $# -gt 0 ]]; then in_root "$@"; else in_root bash -l; fi ;;
    esac
}

main() {
    local command=${1:-}
    case $command in
    test | package | shell) ;;
    install) [[ $# -eq 2 ]] || usage; set -- install "$(realpath "$2")" ;;
    __inside) shift; inside "$@"; return ;;
    *) usage ;;
    esac
    if [[ $(id -u) -ne 0 ]]; then
        exec sudo KOLVASH_DEBIAN13_ROOT="$root" KOLVASH_DEBIAN_MIRROR="${KOLVASH_DEBIAN_MIRROR:-}" \
            KOLVASH_REV="${KOLVASH_REV:-}" "$0" "$@"
    fi
    make_root
    [[ $command == shell ]] || copy_tree
    exec unshare --mount --propagation private "$0" __inside "$@"
}

main "$@"; exit
