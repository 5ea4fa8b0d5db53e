# Debian bookworm root file systems for the arm64 cross build and the install test, made with
# mmdebstrap, cached between runs on this machine and keyed by what goes into them.
# Source this file; the functions print nothing but their result on stdout.
#
#   root=$(debian_root arm64-dev)    # the arm64 sysroot: -dev libraries, test tools, dpkg-dev
#   root=$(debian_root amd64-clean)  # a minimal system (apt and what it needs), for apt install
#   enable_arm64_emulation           # binfmt_misc + qemu-aarch64, so arm64 programs run
#   in_root ROOT COMMAND...          # runs COMMAND chrooted in ROOT, in the caller's cwd, with
#                                    # /dev, /proc, /sys, /tmp and the work tree mounted; every
#                                    # mount lives in a private mount namespace and goes with it;
#                                    # VANTARI_ROOT_BIND=HOST_DIR:ROOT_DIR mounts one more folder
#
# Never touches the host's own dpkg database.

vantari_root_cache=${VANTARI_ROOT_CACHE:-/var/cache}
vantari_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The host's bookworm entries (main, updates, security) as one-line sources, so the roots get
# the same versions as the host (Qt's host tools must match the target's Qt exactly).
_host_bookworm_sources() {
    {
        cat /etc/apt/sources.list 2>/dev/null | sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb /p'
        for file in /etc/apt/sources.list.d/*.list; do
            [[ -f $file ]] && sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb /p' "$file"
        done
        for file in /etc/apt/sources.list.d/*.sources; do
            [[ -f $file ]] || continue
            awk 'function flush() {
                     if (types ~ /(^| )deb( |$)/ && enabled != "no")
                         for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
                             print "deb " u[i] " " s[j] " " comps
                     types = ""; enabled = ""; comps = ""; nu = 0; ns = 0
                 }
                 /^[[:space:]]*$/ { flush(); next }
                 /^#/ { next }
                 tolower($1) == "types:" { $1 = ""; types = substr($0, 2) }
                 tolower($1) == "enabled:" { enabled = tolower($2) }
                 tolower($1) == "uris:" { for (i = 2; i <= NF; i++) u[++nu] = $i }
                 tolower($1) == "suites:" { for (i = 2; i <= NF; i++) s[++ns] = $i }
                 tolower($1) == "components:" { $1 = ""; comps = substr($0, 2) }
                 END { flush() }' "$file"
        done
    } | awk '$3 ~ /^bookworm/' | sed 's/\[[^]]*\] //' | sort -u
}

# Package names of a root kind, one a line.
_root_packages() {
    local deps="$vantari_repo/scripts/install-deps"
    case "$1" in
        arm64-dev)
            # Libraries and the tools the unit and integration tests start: the compilers,
            # CMake, Ninja, pkg-config and what only this machine's own stages use (the
            # formatting check, the uinput VM, the Wayland and desktop sessions, the demo's
            # panel and browser) run on the host. dpkg-dev for dpkg-shlibdeps, which must look
            # up arm64 libraries.
            {
                "$deps" --list build | grep -vxE 'build-essential|cmake|ninja-build|pkg-config'
                "$deps" --list run
                "$deps" --list test-tools
                echo dpkg-dev
            } | sort -u
            ;;
        amd64-clean) ;;  # nothing beyond apt: the package must bring what it needs
        *) echo "debian_root: unknown kind $1" >&2; return 2 ;;
    esac
}

# dpkg options of a root kind, one a line. The arm64 root is a sysroot and a place to run tests,
# never read by a person: no manual pages, documentation or message catalogues, which are
# thousands of files unpacked under emulation. The clean root stays whole: the install test
# checks what the package puts there.
_root_dpkg_options() {
    case "$1" in
        arm64-dev)
            printf '%s\n' 'path-exclude=/usr/share/man/*' 'path-exclude=/usr/share/doc/*' \
                'path-exclude=/usr/share/info/*' 'path-exclude=/usr/share/locale/*'
            ;;
    esac
}

_root_arch() { echo "${1%%-*}"; }

# How a root is made. A root of this machine's architecture is installed as usual. A foreign one
# (arm64) would run every dpkg, tar and decompressor and every maintainer script under the
# emulator: there mmdebstrap only fetches and extracts, this machine's dpkg unpacks into the
# root's database (see _install_extracted_root), and only the configure step runs emulated.
_root_variant() {
    if [[ $(_root_arch "$1") == "$(dpkg --print-architecture)" ]]; then echo apt; else echo extract; fi
}

# _install_extracted_root ROOT KIND: makes the packages that mmdebstrap extracted into ROOT
# installed packages. The extraction gave the root its shell and tools; this machine's dpkg then
# unpacks the same archives again into the root's own database (natively: no emulated
# decompression), which registers every file, conffile and symbols file (dpkg-shlibdeps and apt
# need them), and the root's own dpkg configures them under the emulator (maintainer scripts,
# triggers: users, alternatives, the linker cache). Daemons are not started.
_extracted_list=var/lib/vantari-extracted-archives
_install_extracted_root() {
    local root=$1 kind=$2 options=() option debs=()
    while IFS= read -r option; do options+=("--$option"); done < <(_root_dpkg_options "$kind")
    # Only what mmdebstrap extracted (its extract hook kept the list): the archive folder also
    # holds whatever the shared download cache offered apt.
    mapfile -t debs < <(sed "s|^|$root|" "$root/$_extracted_list" 2>/dev/null)
    rm -f "$root/$_extracted_list"
    [[ ${#debs[@]} -gt 0 ]] || { echo "debian_root: nothing was extracted into $root" >&2; return 1; }
    # What the options leave out of the database, the extraction put there: gone before dpkg.
    local pattern
    for option in "${options[@]}"; do
        [[ $option == --path-exclude=* ]] || continue
        pattern=${option#--path-exclude=}
        rm -rf --one-file-system "$root"${pattern}
    done
    # Kept in the root, so that what apt installs there later leaves the same files out.
    mkdir -p "$root/etc/dpkg/dpkg.cfg.d"
    _root_dpkg_options "$kind" >"$root/etc/dpkg/dpkg.cfg.d/99vantari-root"
    # Dependencies are complete but unordered here, and nothing is configured until all are in.
    dpkg --root="$root" --force-depends --no-triggers "${options[@]}" --unpack "${debs[@]}" \
        >"$root/var/log/vantari-unpack.log" 2>&1 \
        || { tail -n 20 "$root/var/log/vantari-unpack.log" >&2; return 1; }
    # Python is here only as what libvulkan-dev (of Qt's) depends on, and nothing in the root runs
    # it: its packages' byte-compilation of the standard library, a minute under the emulator,
    # is left out (a `:` before the command; a script that changed only compiles as before).
    local script
    for script in "$root"/var/lib/dpkg/info/python3*.postinst; do
        [[ -f $script ]] && sed -i -e 's|^\([[:space:]]*\)\(/usr/bin/python3[.0-9]* -E -S .*py_compile\.py \)|\1: \2|' \
            -e 's|^\([[:space:]]*\)\(py3compile \)|\1: \2|' "$script"
    done
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 0755 "$root/usr/sbin/policy-rc.d"
    local status=0
    (cd / && DEBIAN_FRONTEND=noninteractive in_root "$root" \
        dpkg --configure -a --force-confdef --force-confold) >"$root/var/log/vantari-configure.log" 2>&1 \
        || status=$?
    rm -f "$root/usr/sbin/policy-rc.d"
    if ((status != 0)) || grep -qv '^Status: install ok installed$' <(grep '^Status:' "$root/var/lib/dpkg/status"); then
        tail -n 20 "$root/var/log/vantari-configure.log" >&2
        echo "debian_root: the packages of $root are not all configured" >&2
        return 1
    fi
    find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -delete
}

# The one download cache of every root and of the install test, beside the roots: a package is
# fetched once for all of them. Packages this machine's own apt has already fetched are linked
# in (same file system: no copy), so the amd64 roots find most of theirs there. apt checks each
# file against the archive's index before it uses it, so a stale or foreign file costs nothing
# but a download.
vantari_download_cache() {
    local cache="$vantari_root_cache/vantari-apt-archives"
    mkdir -p "$cache/partial" || return 1
    find /var/cache/apt/archives -maxdepth 1 -name '*.deb' \
        -exec cp --link --no-clobber -t "$cache" {} + 2>/dev/null || true
    echo "$cache"
}

# The cache key: everything that decides the root's contents.
_root_key() {
    {
        echo "kind=$1 suite=bookworm variant=$(_root_variant "$1") format=4"
        _root_dpkg_options "$1"
        _host_bookworm_sources
        _root_packages "$1"
    } | sha256sum | cut -c1-16
}

enable_arm64_emulation() {
    if [[ ! -e /proc/sys/fs/binfmt_misc/register ]]; then
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc || return 1
    fi
    if [[ ! -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]]; then
        update-binfmts --enable qemu-aarch64 >&2 || return 1
    fi
    grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-aarch64
}

# True while anything is mounted at or below $1 in this mount namespace.
_has_mounts_below() {
    local dir
    dir=$(realpath -m "$1")
    awk -v d="$dir" '$5 == d || index($5, d "/") == 1 { found = 1 } END { exit !found }' \
        /proc/self/mountinfo
}

# Removes a root directory, refusing while something is still mounted inside it.
remove_root_dir() {
    if _has_mounts_below "$1"; then
        echo "not removing $1: something is still mounted inside it" >&2
        return 1
    fi
    rm -rf --one-file-system "$1"
}

debian_root() {
    local kind=$1 arch key root packages
    arch=$(_root_arch "$kind")
    key=$(_root_key "$kind") || return 1
    root="$vantari_root_cache/vantari-$kind-root-$key"
    [[ $arch == amd64 ]] || enable_arm64_emulation || {
        echo "debian_root: cannot run arm64 programs (binfmt_misc, qemu-user-static)" >&2
        return 1
    }
    (
        # One maker at a time; a second caller waits and then finds the root made.
        exec 9>"$vantari_root_cache/vantari-$kind-root.lock"
        flock 9
        [[ -f "$root/.vantari-root-complete" ]] && exit 0
        local new="$root.new.$$" sources=() line
        [[ -d "$root" ]] && remove_root_dir "$root"
        mapfile -t packages < <(_root_packages "$kind")
        while IFS= read -r line; do sources+=("$line"); done < <(_host_bookworm_sources)
        [[ ${#sources[@]} -gt 0 ]] || { echo "debian_root: no bookworm source in /etc/apt" >&2; exit 1; }
        echo "Making the $kind root $root (once per package list) ..." >&2
        local include=()
        [[ ${#packages[@]} -gt 0 ]] && include=("--include=$(IFS=,; echo "${packages[*]}")")
        # Roots are made with the host's apt options for these mirrors (snapshots: no expiry).
        # In a mount namespace of its own: what mmdebstrap mounts inside the new root cannot
        # outlive it, even if it is killed.
        local dpkg_options=() option cache cache_q variant extract_options=()
        variant=$(_root_variant "$kind")
        if [[ $variant == extract ]]; then
            # The extraction takes no path filter (mmdebstrap would pass every file through a
            # filter program); _install_extracted_root applies it. The archives stay for it.
            # /usr merged before the extraction, as debootstrap does it, and usr-is-merged to say
            # so: apt's first choice, usrmerge, would merge it under the emulator (half a minute).
            include=("--include=?essential" "--include=apt,usr-is-merged${include:+,${include#--include=}}")
            extract_options=(--setup-hook=/usr/share/mmdebstrap/hooks/merged-usr/setup00.sh
                --skip=cleanup/apt/cache
                --extract-hook="printf '%s\\n' \$MMDEBSTRAP_ESSENTIAL >\"\$1/$_extracted_list\"")
        else
            while IFS= read -r option; do dpkg_options+=("--dpkgopt=$option"); done < <(_root_dpkg_options "$kind")
        fi
        cache=$(vantari_download_cache) || exit 1
        cache_q=$(printf '%q' "$cache")
        # The root gets links to the shared download cache before apt looks, and the cache gets
        # links to what apt fetched before mmdebstrap empties the root's own. Links, not a bind
        # mount: apt locks its cache folder, and the roots may be made side by side.
        if ! unshare --mount --propagation private -- mmdebstrap --quiet --mode=root --variant="$variant" --arch="$arch" "${include[@]}" \
                --aptopt='Acquire::Check-Valid-Until "false"' \
                --aptopt='Acquire::Retries "3"' \
                "${dpkg_options[@]}" "${extract_options[@]}" --skip=essential/unlink \
                --setup-hook="mkdir -p \"\$1/var/cache/apt/archives/partial\" && find $cache_q -maxdepth 1 \\( -name '*_${arch}.deb' -o -name '*_all.deb' \\) -exec cp --link -t \"\$1/var/cache/apt/archives\" {} +" \
                --customize-hook="find \"\$1/var/cache/apt/archives\" -maxdepth 1 -name '*.deb' -exec cp --link --no-clobber -t $cache_q {} + 2>/dev/null || true" \
                bookworm "$new" "${sources[@]}" >&2; then
            remove_root_dir "$new"
            exit 1
        fi
        if [[ $variant == extract ]] && ! _install_extracted_root "$new" "$kind"; then
            remove_root_dir "$new"
            exit 1
        fi
        touch "$new/.vantari-root-complete"
        mv "$new" "$root"
        # Roots of this kind for package lists that no run has asked for in three days.
        local old
        for old in "$vantari_root_cache/vantari-$kind-root-"*; do
            [[ $old != "$root" && -f $old/.vantari-root-complete ]] || continue
            [[ -n $(find "$old/.vantari-root-used" -mtime -3 2>/dev/null) ]] && continue
            remove_root_dir "$old" || true
        done
    ) || return 1
    touch "$root/.vantari-root-used"
    echo "$root"
}

# in_root ROOT COMMAND...: see the top of the file. The work tree is mounted at its own path so
# that paths built on the host are the same inside.
in_root() {
    local root=$1
    shift
    unshare --mount --propagation private -- bash -euo pipefail -c '
        root=$1 repo=$2 cwd=$3
        shift 3
        # The mounts go with this namespace; unmount them anyway, newest first, so nothing is
        # left if a process that outlives us keeps the namespace.
        mounted=()
        cleanup() { for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done; }
        trap cleanup EXIT
        bind() { mkdir -p "$2"; mount --rbind "$1" "$2"; mounted+=("$2"); }
        # The root is a mount point of its own: tests that make their mounts private need that.
        mount --bind "$root" "$root"; mounted+=("$root")
        bind /dev "$root/dev"
        mount -t proc proc "$root/proc"; mounted+=("$root/proc")
        bind /sys "$root/sys"
        mkdir -p "$root/tmp" && mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"; mounted+=("$root/tmp")
        mkdir -p "$root/run" && mount -t tmpfs -o mode=0755 tmpfs "$root/run"; mounted+=("$root/run")
        bind "$repo" "$root$repo"
        if [[ -n ${VANTARI_ROOT_BIND:-} ]]; then bind "${VANTARI_ROOT_BIND%%:*}" "$root${VANTARI_ROOT_BIND#*:}"; fi
        # Name servers of the host for apt inside: mounted over the file of the root, not copied.
        if [[ -f /etc/resolv.conf ]]; then
            [[ -e $root/etc/resolv.conf ]] || touch "$root/etc/resolv.conf"
            mount --bind /etc/resolv.conf "$root/etc/resolv.conf"; mounted+=("$root/etc/resolv.conf")
        fi
        chroot "$root" /usr/bin/env -C "$cwd" "$@"
    ' in_root "$root" "$vantari_repo" "$(pwd)" "$@"
}

# in_throwaway_root ROOT COMMAND...: like in_root, on an overlay over ROOT whose changes are
# thrown away afterwards: the cached root stays as it was.
in_throwaway_root() {
    local root=$1 scratch status=0
    shift
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantari-overlay.XXXXXX")
    mkdir "$scratch/upper" "$scratch/work" "$scratch/merged"
    unshare --mount --propagation private -- bash -euo pipefail -c '
        lower=$1 scratch=$2 library=$3
        shift 3
        mount -t overlay overlay -o "lowerdir=$lower,upperdir=$scratch/upper,workdir=$scratch/work" \
            "$scratch/merged"
        trap "umount -l \"$scratch/merged\"" EXIT
        source "$library"
        in_root "$scratch/merged" "$@"
    ' in_throwaway_root "$root" "$scratch" "${BASH_SOURCE[0]}" "$@" || status=$?
    # The overlay lived in the namespace above and is gone with it.
    remove_root_dir "$scratch" || true
    return $status
}
