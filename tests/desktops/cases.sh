# What the desktop tests do inside a session (sourced by desktop-tests inside gnome-session or
# kde-session, after common.sh): start the receiver window and Vantari as the session's user,
# tap virtual cards, read what arrived, answer GNOME's consent dialog. Needs `build`: the build
# folder with vantari and the test helpers.

failures=0
pass() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

now() { date +%s%N; }
# ms_since START_NS
ms_since() { echo $(( ($(now) - $1) / 1000000 )); }

receiver_out=
# focus_held: the receiver's last word on the focus is that it has it.
focus_held() {
    local last
    last=$(grep -E '^(ready|focus)' "$receiver_out" | tail -n 1)
    [[ $last == ready* || $last == focus$'\t'in* ]]
}
# start_receiver: the Wayland-native window of ours, focused, reporting each key it gets. A
# desktop that is still starting (plasmashell mapping its own windows, GNOME entering its
# overview) may keep the focus from a new window, or take it from a window that has just got
# it: such a window is closed and started again, out of GNOME's overview.
start_receiver() {
    local attempt
    for attempt in 1 2 3; do
        leave_gnome_overview
        receiver_out=$session/logs/receiver-$RANDOM.out
        : >"$receiver_out"
        chown "$session_uid" "$receiver_out"
        "${user_prefix[@]}" env QT_QPA_PLATFORM=wayland "$build/tests/support/wayland/vantari-test-wayland-receiver" \
            >"$receiver_out" 2>"$receiver_out.err" &
        receiver_pid=$!
        if wait_for "the receiver window to have the focus (attempt $attempt)" 8 grep -q '^ready' "$receiver_out"; then
            sleep 2
            focus_held && return 0
            echo "the desktop took the focus from the new receiver window (attempt $attempt); starting it again"
        else
            echo "the new receiver window never had the focus (attempt $attempt); starting it again"
        fi
        kill "$receiver_pid" 2>/dev/null
        wait "$receiver_pid" 2>/dev/null
    done
    fail "the receiver window could not get and keep the focus in three tries"
    return 1
}

vantari_pid=
# start_vantari: the program under test, as the user starts it (beep off: no sound card).
start_vantari() {
    mkdir -p "$home/.config/Vantari"
    printf '[General]\nbeepOnScan=false\n' >"$home/.config/Vantari/Vantari.conf"
    chown -R "$session_uid:$session_gid" "$home/.config/Vantari"
    vantari_started=$(now)
    "${user_prefix[@]}" env QT_QPA_PLATFORM=wayland "$build/src/shell/vantari" \
        >>"$session/logs/vantari.log" 2>&1 &
    vantari_pid=$!
}

stop_vantari() {
    [[ -n $vantari_pid ]] || return 0
    kill -TERM "$vantari_pid" 2>/dev/null
    wait "$vantari_pid" 2>/dev/null
    wait_for "Vantari to end" 10 bash -c "! kill -0 $vantari_pid"
    vantari_pid=
}

# await_docked: Vantari's item is registered with the tray host; prints the time from start.
vantari_docked() { sni_items | grep -q 'StatusNotifierItem'; }
await_docked() {
    if wait_for "Vantari's tray item to dock" 20 vantari_docked; then
        docked_ms=$(ms_since "$vantari_started")
        pass "$1: the tray item docked $docked_ms ms after start ($(sni_items))"
    else
        fail "$1: no tray item docked ($(sni_items))"
    fi
}

# typed: what the receiver got, its keys one after another, from line FROM on.
typed() { tail -n +"$1" "$receiver_out" | awk -F '\t' '$1 == "press" { printf "%s", $2 }'; }

# tap CASE UID EXPECTED [ANSWER]: holds a card to the reader and checks that the receiver got
# exactly EXPECTED followed by Enter. ANSWER, a function, runs while the card is read (it
# answers a consent dialog).
tap() {
    local name=$1 uid=$2 expected=$3 answer=${4:-} from got
    from=$(($(wc -l <"$receiver_out") + 1))
    "$build/tests/support/pcsc/vantari-test-card" --port 0x8C7B --uid "$uid" --wait-read-ms 15000 \
        --hold-ms 300 >/dev/null 2>>"$session/logs/card.log" &
    local card=$!
    [[ -n $answer ]] && "$answer"
    wait "$card" || { fail "$name: the card $uid was not read"; return; }
    # Typed at 3 ms a key: whole well within seconds once it started.
    for _ in $(seq 150); do
        [[ $(typed "$from") == *"<Return>"* ]] && break
        sleep 0.1
    done
    got=$(typed "$from")
    if [[ $got == "$expected<Return>" ]]; then
        pass "$name: $uid arrived whole as $got"
        taps_exact=$((taps_exact + 1))
    else
        fail "$name: $uid arrived as '$got', not '$expected<Return>'"
    fi
    taps_tried=$((taps_tried + 1))
}
taps_tried=0 taps_exact=0

# The three UID lengths of contactless cards, and their numbers.
three_taps() {
    tap "$1 4-byte" 04C1D2E3 79811299 "${2:-}"
    tap "$1 7-byte" 04A224B2C35E80 1304178408513152
    tap "$1 10-byte" 0411223344556677889A 19205524969286327044250
}

# The consent dialogs the GNOME portal was asked to show so far.
portal_starts() { grep -c 'interface=org.freedesktop.impl.portal.RemoteDesktop; member=Start' "$session/logs/portal-calls.log"; }
starts_answered=0
new_portal_start() { [[ $(portal_starts) -gt $starts_answered ]]; }

dialog_keys() {
    sleep 1.5  # the GTK dialog maps and takes the focus
    # Tab four times to "Allow remote interaction", space turns it on, Alt+S shares.
    mutter_keys 0xff09:true 0xff09:false 0xff09:true 0xff09:false 0xff09:true 0xff09:false \
        0xff09:true 0xff09:false 0x20:true 0x20:false 0xffe9:true 0x73:true 0xffe9:false 0x73:false
}

# answer_gnome_consent: waits for the portal's "Remote desktop" dialog, turns on "Allow remote
# interaction" and presses Share (Alt released before the letter, or it stays held).
answer_gnome_consent() {
    if ! wait_for "the portal to ask for consent" 20 new_portal_start; then
        fail "the GNOME portal never showed its dialog"
        return
    fi
    starts_answered=$(portal_starts)
    dialog_keys
}

# answer_gnome_consent_if_asked: the same where the desktop may have kept the consent (a
# restore token): no dialog, and the number arrives by itself. Uses tap's `from`.
answer_gnome_consent_if_asked() {
    local _
    for _ in $(seq 150); do
        new_portal_start && break
        [[ $(typed "$from") == *"<Return>"* ]] && return 0
        sleep 0.1
    done
    new_portal_start || return 0
    starts_answered=$(portal_starts)
    sleep 1
    [[ $(typed "$from") == *"<Return>"* ]] && return 0  # restored without a dialog
    dialog_keys
}

# watch_calls: time-stamped record of the portal's and the notifications' calls.
watch_calls() {
    as_user dbus-monitor --session "interface='org.freedesktop.impl.portal.RemoteDesktop'" \
        "interface='org.freedesktop.portal.RemoteDesktop'" "interface='org.freedesktop.portal.Request'" \
        "interface='org.gnome.Mutter.RemoteDesktop.Session'" >"$session/logs/portal-calls.log" 2>&1 &
    as_user dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" \
        >"$session/logs/notify-calls.log" 2>&1 &
    sleep 0.3
}

# Vantari's own calls (GNOME's notification daemon passes each on to the shell: seen twice).
notifications_about_tray() {
    awk '/member=Notify/ { ours = /destination=org.freedesktop.Notifications/ }
         /Vantari has no tray icon/ && ours { n++ } END { print n + 0 }' "$session/logs/notify-calls.log"
}

# What closing Vantari's remote-desktop session costs the next scan. MODE "open": the session
# stays open (a scan as it is now). Otherwise the session is ended with the program and a new
# Vantari waits for the card, as after any close: no session, the stored restore token if the
# desktop gave one. MODE "answer": the test answers a dialog by keys once it has mapped (1.5 s),
# faster than a cashier at the screen could; "none": nobody is at the screen, and the scan must
# not be typed later into whatever has the focus by then. Per round: when the card was read, when Vantari asked
# the portal for a session, whether the desktop asked the user again, when the first key arrived
# and whether the number arrived whole. A scan in the first seconds after a start reached the
# portal some 9 s late here, so the tap waits VANTARI_REOPEN_IDLE seconds (default 15) after the
# start, as the scan after an idle close would come; the time from the request for a new session
# to the first key is printed too.
reopen_rounds=()
# epoch_ns_of_last MEMBER: when the last call to the portal's MEMBER went out (dbus-monitor's time).
epoch_ns_of_last() {
    grep "interface=org.freedesktop.portal.RemoteDesktop; member=$1" "$session/logs/portal-calls.log" \
        | tail -n 1 | grep -o 'time=[0-9]*\.[0-9]*' | awk -F '[=.]' '{ printf "%s%s000\n", $2, $3 }'
}
reopen_round() {
    local round=$1 mode=$2 uid=04A224B2C35E80 expected=1304178408513152
    local tapped asked_ms= first_ms= got answering= card created= session_ms=none
    if [[ $mode != open ]]; then
        stop_vantari
        start_vantari
        wait_for "Vantari's tray item to dock again" 20 vantari_docked || { fail "round $round: no tray item"; return; }
        sleep "${VANTARI_REOPEN_IDLE:-15}"
    fi
    local created_before
    created_before=$(epoch_ns_of_last CreateSession)
    from=$(($(wc -l <"$receiver_out") + 1))
    tapped=$(now)
    local read_at=$session/logs/read-at
    rm -f "$read_at"
    # The card holds 300 ms once Vantari has read it, then leaves: the read is 300 ms before.
    { "$build/tests/support/pcsc/vantari-test-card" --port 0x8C7B --uid "$uid" --wait-read-ms 15000 \
        --hold-ms 300 >/dev/null 2>>"$session/logs/card.log" && now >"$read_at"; } &
    card=$!
    local deadline=$((tapped + 25000000000))
    while [[ $(now) -lt $deadline ]]; do
        if [[ -z $asked_ms ]] && new_portal_start; then
            asked_ms=$(ms_since "$tapped")
            starts_answered=$(portal_starts)
            if [[ $mode == answer ]]; then
                dialog_keys >/dev/null 2>&1 &
                answering=$!
            fi
        fi
        got=$(typed "$from")
        [[ -z $first_ms && -n $got ]] && first_ms=$(ms_since "$tapped")
        [[ $got == *"<Return>"* ]] && break
        sleep 0.02
    done
    wait "$card"
    [[ -n $answering ]] && wait "$answering"
    got=$(typed "$from")
    created=$(epoch_ns_of_last CreateSession)
    [[ -n $created && $created != "$created_before" ]] && session_ms=$(( (created - tapped) / 1000000 ))
    local whole=no read_ms=none asked_text=no reopen_ms=none
    [[ $got == "$expected<Return>" ]] && whole=yes
    [[ $session_ms != none && -n $first_ms ]] && reopen_ms=$((first_ms - session_ms))
    [[ -s $read_at ]] && read_ms=$(( ($(cat "$read_at") - tapped) / 1000000 - 300 ))
    [[ -n $asked_ms ]] && asked_text="after $asked_ms ms"
    echo "round $round ($mode): read ${read_ms} ms after the tap; new session asked for ${session_ms} ms after the tap; the desktop asked the user: $asked_text; first key: ${first_ms:-none} ms after the tap, $reopen_ms ms after the new session was asked for; whole: $whole ('$got')"
    reopen_rounds+=("$mode ${first_ms:-none} $whole ${asked_ms:-none} $reopen_ms")
    if [[ $mode == none ]]; then
        [[ -z $got ]] && pass "round $round ($mode): nobody allowed it, and nothing was typed" \
            || fail "round $round ($mode): '$got' was typed though nobody allowed it"
    else
        [[ $whole == yes ]] && pass "round $round ($mode): $uid arrived whole" \
            || fail "round $round ($mode): $uid arrived as '$got', not '$expected<Return>'"
    fi
    if [[ $mode == none && -n $asked_ms ]]; then
        # Nobody answered: take the dialog away (Escape) so that nothing is left open.
        mutter_keys 0xff1b:true 0xff1b:false >/dev/null 2>&1
        sleep 1
    fi
}

# min_median_max VALUE...: "min A ms, median B ms, max C ms (of N)".
min_median_max() {
    local sorted
    mapfile -t sorted < <(printf '%s\n' "$@" | sort -n)
    echo "min ${sorted[0]} ms, median ${sorted[$((${#sorted[@]} / 2))]} ms, max ${sorted[-1]} ms (of ${#sorted[@]})"
}

# reopen_summary: per mode, n, how often the desktop asked again, how many arrived whole, and
# the first key's time after the tap and after the new session was asked for.
reopen_summary() {
    local wanted line mode first ok asked_ms reopen times reopens n whole asked figures
    for wanted in open answer none; do
        times=() reopens=() n=0 whole=0 asked=0
        for line in "${reopen_rounds[@]}"; do
            read -r mode first ok asked_ms reopen <<<"$line"
            [[ $mode == "$wanted" ]] || continue
            n=$((n + 1))
            [[ $ok == yes ]] && whole=$((whole + 1))
            [[ $asked_ms != none ]] && asked=$((asked + 1))
            [[ $first != none ]] && times+=("$first")
            [[ $reopen != none ]] && reopens+=("$reopen")
        done
        [[ $n -gt 0 ]] || continue
        figures="no key arrived"
        [[ ${#times[@]} -gt 0 ]] && figures="first key after the tap: $(min_median_max "${times[@]}")"
        [[ ${#reopens[@]} -gt 0 ]] && figures+="; after the new session was asked for: $(min_median_max "${reopens[@]}")"
        echo "summary $wanted: n=$n, asked again $asked, whole $whole; $figures"
    done
}
