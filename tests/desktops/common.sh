# Shared by the desktop session scripts (gnome-session, kde-session) and the test that runs in
# them: one headless desktop in PID, mount and network namespaces of its own, as the
# unprivileged user 65534, with its own session and system bus, a private pcscd with the
# virtual reader, and helpers for what a test does in there. Sourced, not run.

session_uid=65534
session_gid=65534

# desktop_enter SCRIPT ARGS...: re-runs SCRIPT in new namespaces (unless already inside), so
# that everything it starts, D-Bus-activated services included, ends with it.
desktop_enter() {
    [[ ${VANTARI_DESKTOP_INSIDE:-} == 1 ]] && return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "$(basename "$1"): needs root (namespaces, the private pcscd)" >&2
        exit 2
    fi
    VANTARI_DESKTOP_INSIDE=1 exec unshare --pid --fork --mount-proc --mount --net --kill-child -- "$@"
}

# desktop_prepare NAME: the session folder, the user's home and runtime folder, loopback and
# a private /run/pcscd. Sets session, home, runtime.
desktop_prepare() {
    mount --make-rprivate /
    ip link set lo up
    mkdir -p /run/pcscd && mount -t tmpfs tmpfs /run/pcscd
    session=$(mktemp -d "/tmp/vantari-$1.XXXXXX")
    chmod 755 "$session"
    home=$session/home runtime=$session/runtime
    mkdir -p "$home/.config" "$home/.local/state" "$home/.cache" "$session/services" "$session/logs"
    mkdir -m 700 "$runtime"
    chown -R "$session_uid:$session_gid" "$home" "$runtime" "$session/logs"
    trap desktop_cleanup EXIT
}

desktop_cleanup() {
    local status=$?
    # PID 1 of the namespace: every process left ends with us; wait a moment for them.
    kill -TERM -1 2>/dev/null || true
    sleep 0.3
    kill -KILL -1 2>/dev/null || true
    if [[ -n ${session:-} && -d $session ]]; then
        if [[ -n ${VANTARI_DESKTOP_KEEP_LOGS:-} ]]; then
            mkdir -p "$VANTARI_DESKTOP_KEEP_LOGS" && cp -r "$session/logs/." "$VANTARI_DESKTOP_KEEP_LOGS/" 2>/dev/null
        fi
        rm -rf "$session"
    fi
    exit "$status"
}

# as_user COMMAND...: runs COMMAND as the session's user with the session's environment. For
# a background process whose PID matters, put "${user_prefix[@]}" before the command instead
# (a function in the background is a subshell of its own).
user_prefix=(setpriv --reuid="$session_uid" --regid="$session_gid" --clear-groups --)
as_user() {
    "${user_prefix[@]}" "$@"
}

# wait_for WHAT SECONDS COMMAND...: polls COMMAND every 0.1 s; fails naming WHAT.
wait_for() {
    local what=$1 seconds=$2 tries
    shift 2
    tries=$((seconds * 10))
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        if [[ $tries -le 0 ]]; then
            echo "timed out after ${seconds} s waiting for $what" >&2
            return 1
        fi
        sleep 0.1
    done
}

# desktop_buses DESKTOP [--no-portal-activation]: a system bus and a session bus of the user.
# The session bus starts the installed services on demand, without the portal frontend when
# told so (a test then starts it itself, late).
desktop_buses() {
    local desktop=$1 no_portal=${2:-}
    local service
    for service in /usr/share/dbus-1/services/*.service; do
        [[ -n $no_portal && $(basename "$service") == org.freedesktop.portal.Desktop.service ]] && continue
        ln -s "$service" "$session/services/"
    done
    cat >"$session/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$runtime/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$session/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
    <allow user="*"/>
  </policy>
</busconfig>
CONF
    export HOME=$home XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$home/.config
    export XDG_STATE_HOME=$home/.local/state XDG_CACHE_HOME=$home/.cache
    export XDG_CURRENT_DESKTOP=$desktop XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=$desktop
    export WAYLAND_DISPLAY=wayland-0 LANG=C.UTF-8 LC_ALL=C.UTF-8
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$runtime/system_bus
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/bus
    unset DISPLAY
    as_user dbus-daemon --nofork --config-file=/usr/share/dbus-1/session.conf \
        --address="$DBUS_SYSTEM_BUS_ADDRESS" >"$session/logs/system-bus.log" 2>&1 &
    as_user dbus-daemon --nofork --config-file="$session/session.conf" \
        >"$session/logs/session-bus.log" 2>&1 &
    wait_for "the session bus" 10 test -S "$runtime/bus" || return 1
    wait_for "the system bus" 10 test -S "$runtime/system_bus" || return 1
}

# desktop_pcscd: the private card service with the virtual reader "Virtual PCD 00 00"
# (card port 0x8C7B).
desktop_pcscd() {
    mkdir -p "$session/pcscd-conf"
    printf 'FRIENDLYNAME "Virtual PCD"\nDEVICENAME /dev/null:0x8C7B\nLIBPATH /usr/lib/pcsc/drivers/serial/libifdvpcd.so\nCHANNELID 0x8C7B\n' \
        >"$session/pcscd-conf/vpcd"
    pcscd --foreground -c "$session/pcscd-conf" >"$session/logs/pcscd.log" 2>&1 &
    wait_for "pcscd" 10 test -S /run/pcscd/pcscd.comm
}

# bus_has NAME: NAME has an owner on the session bus.
bus_has() {
    as_user gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}

# sni_items: the items the StatusNotifierWatcher lists as registered.
sni_items() {
    as_user gdbus call --session --dest org.kde.StatusNotifierWatcher \
        --object-path /StatusNotifierWatcher --method org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null
}

# item_is_menu: the first registered item says it is a menu, so the panel opens that menu at the
# icon on a left click too (Plasma otherwise sends Activate, and the menu then has no anchor).
item_is_menu() {
    local item
    item=$(sni_items | grep -o "'[^']*'" | head -n 1 | tr -d "'")
    [[ -n $item ]] || return 1
    as_user gdbus call --session --dest "${item%%/*}" --object-path "/${item#*/}" \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem ItemIsMenu \
        2>/dev/null | grep -q true
}

# mutter_keys KEYSYM:PRESSED...: key events through mutter's own remote-desktop interface (no
# consent asked there), as the desktop's user would press them. Its new device drops the first
# key, so Shift goes first.
mutter_keys() {
    as_user gjs "$(dirname "${BASH_SOURCE[0]}")/mutter-keys.js" 0xffe1:true 0xffe1:false "$@"
}

# leave_gnome_overview: GNOME shows its overview once it has finished starting, which on a
# loaded machine may come after the session was found ready and its Escape pressed; a window
# opened in the overview does not get the focus. Does nothing elsewhere or out of the overview.
leave_gnome_overview() {
    [[ ${XDG_CURRENT_DESKTOP:-} == GNOME ]] || return 0
    as_user gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive \
        2>/dev/null | grep -q true || return 0
    echo "GNOME shows its overview: leaving it (Escape)"
    mutter_keys 0xff1b:true 0xff1b:false
}

# desktop_run COMMAND...: the session's command (a test, or a shell for a developer), as root
# with the session's environment; DESKTOP_SESSION_DIR names the session folder.
desktop_run() {
    export DESKTOP_SESSION_DIR=$session DESKTOP_SESSION_UID=$session_uid
    if [[ $# -eq 0 ]]; then
        echo "Session ready: WAYLAND_DISPLAY=$WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"
        echo "Run clients as the session's user: setpriv --reuid=$session_uid --regid=$session_gid --clear-groups CMD"
        echo "Logs in $session/logs. Leave the shell to end the session."
        bash -i
    else
        "$@"
    fi
}
