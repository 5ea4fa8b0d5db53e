#!/bin/bash
# The install test's part inside a clean Debian root (scripts/install-test prepares the root and
# runs this there): apt installs the package with its dependencies from the archive, the
# installed vantari and vantari-probe see a tap on a virtual card through a private pcscd, and
# removing and purging the package leave the user's and the administrator's files alone and
# take away only what the package installed.
# Usage: in_clean_root.sh DEB CARD_TOOL RECEIVER   (absolute paths, valid inside the root)
set -euo pipefail
deb=$1 card_tool=$2 receiver=$3
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
repo=$(cd "$(dirname "$0")/../.." && pwd)  # mounted from the host: not part of this system
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
apt_get() { apt-get -q -o Dpkg::Use-Pty=0 -o Acquire::Retries=3 "$@"; }

# Every file and link on the system outside the volatile places, for the purge comparison.
# The icon and desktop-entry caches are rebuilt by other packages' triggers whenever a package
# adds or removes an icon or entry: theirs, not the package's.
system_files() {
    find / -xdev \( -name '*.cache' \( -path '/usr/share/icons/*' -o -path '/usr/share/applications/*' \) \) \
        -prune -o \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run \
        -o -path /var/lib/apt -o -path /var/cache -o -path /var/log -o -path /var/lib/dpkg \
        -o -path /home -o -path "$repo" \) -prune -o \( -type f -o -type l \) -print | sort
}

echo "--- apt install ./$(basename "$deb")"
apt_get update >/dev/null
# Without the recommended tray host: what Depends brings must be enough to run and type.
apt_get install -y --no-install-recommends "$deb" >/tmp/apt-install.log 2>&1 \
    || { cat /tmp/apt-install.log; exit 1; }
echo "apt set up $(grep -c '^Setting up' /tmp/apt-install.log) packages"
for dependency in pcscd qt6-qpa-plugins libqt6widgets6 libpcsclite1; do
    if [[ $(dpkg-query -W -f='${Status}' "$dependency" 2>/dev/null) == "install ok installed" ]]
    then pass "dependency $dependency came with the package"; else fail "dependency $dependency missing"; fi
done
for file in /usr/bin/vantari /usr/bin/vantari-probe /usr/share/man/man1/vantari.1.gz \
            /usr/share/man/man1/vantari-probe.1.gz /usr/share/applications/vantari.desktop \
            /usr/share/metainfo/org.vantari.Vantari.metainfo.xml \
            /usr/share/doc/vantari/copyright \
            /usr/share/doc/vantari/typing-permission{,.de,.fr,.es,.it,.nl,.pt_BR,.ar}.html; do
    [[ -e $file ]] && pass "installed $file" || fail "not installed: $file"
done
# /dev/uinput is opened to the user only by the separate package, installed on purpose.
rule=/usr/lib/udev/rules.d/70-vantari-uinput.rules
[[ ! -e $rule ]] && pass "vantari alone opens no /dev/uinput" || fail "vantari installed $rule"
uinput_deb=$(ls "$(dirname "$deb")"/vantari-uinput_*_all.deb 2>/dev/null | head -n1)
if [[ -n $uinput_deb ]]; then
    apt_get install -y "$uinput_deb" >>/tmp/apt-install.log 2>&1 || { cat /tmp/apt-install.log; exit 1; }
    [[ -e $rule ]] && pass "vantari-uinput installed $rule" || fail "vantari-uinput lacks $rule"
else
    fail "no vantari-uinput package beside $deb"
fi

# The tools of the test itself come after the package, so they cannot have brought its
# dependencies.
apt_get install -y --no-install-recommends xvfb vsmartcard-vpcd iproute2 mount >/tmp/apt-tools.log 2>&1 \
    || { cat /tmp/apt-tools.log; exit 1; }

echo "--- a tap, in private mount and network namespaces"
export home=/home/till
mkdir -p "$home/.config/Vantari" "$home/.local/state"
printf '[General]\npadWidth=10\nbeepOnScan=false\n' >"$home/.config/Vantari/Vantari.conf"
mkdir -p /etc/xdg/Vantari
printf '[General]\nbeepOnScan=false\n' >/etc/xdg/Vantari/Vantari.conf  # the administrator's
unshare --mount --net bash -euo pipefail -s "$card_tool" "$receiver" <<'SESSION' || failures=$((failures + 1))
card_tool=$1 receiver=$2
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
mount --make-rprivate /
mkdir -p /run/pcscd && mount -t tmpfs tmpfs /run/pcscd
ip link set lo up
mkdir -p /tmp/pcscd-conf
printf 'FRIENDLYNAME "Virtual PCD"\nDEVICENAME /dev/null:0x8C7B\nLIBPATH /usr/lib/pcsc/drivers/serial/libifdvpcd.so\nCHANNELID 0x8C7B\n' \
    >/tmp/pcscd-conf/vpcd
pcscd --foreground -c /tmp/pcscd-conf >/tmp/pcscd.log 2>&1 & pids+=($!)
Xvfb :7 -screen 0 1024x768x24 -nolisten tcp -ac >/tmp/xvfb.log 2>&1 & pids+=($!)
for _ in $(seq 100); do [[ -S /tmp/.X11-unix/X7 && -S /run/pcscd/pcscd.comm ]] && break; sleep 0.1; done
export DISPLAY=:7 HOME=$home XDG_CONFIG_HOME=$home/.config XDG_STATE_HOME=$home/.local/state
export XDG_RUNTIME_DIR=/tmp/runtime && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
"$receiver" >/tmp/receiver.out 2>&1 & pids+=($!)
for _ in $(seq 100); do grep -q '^ready' /tmp/receiver.out && break; sleep 0.1; done
/usr/bin/vantari >/tmp/vantari.log 2>&1 & pids+=($!)
/usr/bin/vantari-probe >/tmp/probe.out 2>&1 & pids+=($!)
sleep 3  # both take their first look at the readers
"$card_tool" --port 0x8C7B --uid 04A1B2C3 --wait-read-ms 10000 --hold-ms 300 >/dev/null
typed() { awk -F '\t' '$1 == "press" { printf "%s ", $2 }' /tmp/receiver.out; }
for _ in $(seq 100); do [[ $(typed) == *Return* ]] && break; sleep 0.1; done
status=0
# 04:A1:B2:C3 is 77705923, zero-filled to 10 digits as the user chose.
if [[ $(typed) == "0 0 7 7 7 0 5 9 2 3 Return " ]]; then
    echo "ok: the tap arrived in the receiver window: $(typed)"
else
    echo "FAIL: the receiver saw '$(typed)'"; cat /tmp/vantari.log /tmp/pcscd.log; status=1
fi
if grep -qP '^card\tVirtual PCD 00 00\t04:A1:B2:C3\t77705923\t3283263748$' /tmp/probe.out; then
    echo "ok: vantari-probe printed the card"
else
    echo "FAIL: vantari-probe printed:"; cat /tmp/probe.out; status=1
fi
exit $status
SESSION

user_settings=$(cat "$home/.config/Vantari/Vantari.conf")
admin_settings=$(cat /etc/xdg/Vantari/Vantari.conf)
before=$(system_files)
# The package's files, and the state debhelper's user-unit helper keeps for the package's own
# unit (made by its postinst, removed by its purge), which dpkg does not list.
package_files=$({ dpkg-query -L vantari vantari-uinput
                  grep -E '^/var/lib/systemd/deb-systemd-user-helper-enabled/(.*/)?vantari\.service' \
                      <<<"$before" || true; } | sort)

echo "--- apt remove, then purge"
apt_get remove -y vantari vantari-uinput >/dev/null
[[ $(cat "$home/.config/Vantari/Vantari.conf") == "$user_settings" ]] \
    && pass "remove left the user's settings alone" || fail "remove changed the user's settings"
[[ ! -e /usr/bin/vantari ]] && pass "remove took the program away" || fail "/usr/bin/vantari left"
apt_get purge -y vantari vantari-uinput >/dev/null
[[ -z $(dpkg-query -W -f='${db:Status-Abbrev}' vantari 2>/dev/null | tr -d ' ') ]] \
    || dpkg-query -W -f='${db:Status-Abbrev}\n' vantari | grep -q '^un' \
    && pass "purge left no trace in dpkg" || fail "dpkg still knows vantari after purge"
[[ $(cat "$home/.config/Vantari/Vantari.conf" 2>/dev/null) == "$user_settings" ]] \
    && pass "purge left the user's settings alone" || fail "purge changed the user's settings"
[[ $(cat /etc/xdg/Vantari/Vantari.conf 2>/dev/null) == "$admin_settings" ]] \
    && pass "purge left the administrator's defaults alone" || fail "purge changed /etc/xdg/Vantari"
after=$(system_files)
gone=$(comm -23 <(echo "$before") <(echo "$after"))
not_ours=$(comm -23 <(echo "$gone") <(echo "$package_files"))
left=$(comm -12 <(echo "$after") <(echo "$package_files"))
[[ -z $not_ours ]] && pass "purge removed only the package's files ($(echo "$gone" | wc -l) files)" \
    || fail "purge removed files that were not the package's: $not_ours"
[[ -z $left ]] && pass "purge removed every file of the package" || fail "purge left: $left"

if [[ $failures -gt 0 ]]; then echo "install test: $failures failed"; exit 1; fi
echo "install test: all checks passed"
