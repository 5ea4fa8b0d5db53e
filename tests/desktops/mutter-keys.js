// Key events through mutter's own remote-desktop interface, for the desktop tests: answering
// the portal's consent dialog and leaving the overview as the desktop's user would. The
// session lives as long as its D-Bus connection, so one process sends all the keys.
// Usage: gjs mutter-keys.js EVENT...
//   KEYSYM:true|false      a key down or up (keysyms as numbers, e.g. 0xff09:true)
//   move:DX:DY             the pointer moved by DX, DY pixels
//   button:CODE:true|false a pointer button down or up (evdev code, 272 is the left one)
//   sleep:MS               a pause
const {Gio, GLib} = imports.gi;

const service = 'org.gnome.Mutter.RemoteDesktop';
const sessionInterface = 'org.gnome.Mutter.RemoteDesktop.Session';

function call(path, iface, method, parameters, replyType) {
    return Gio.DBus.session.call_sync(service, path, iface, method, parameters,
        replyType ? new GLib.VariantType(replyType) : null, Gio.DBusCallFlags.NONE, 5000, null);
}

const [path] = call('/org/gnome/Mutter/RemoteDesktop', service, 'CreateSession', null, '(o)')
    .deep_unpack();
call(path, sessionInterface, 'Start', null, null);
for (const event of ARGV) {
    const parts = event.split(':');
    if (parts[0] === 'sleep') {
        GLib.usleep(parseInt(parts[1]) * 1000);
    } else if (parts[0] === 'move') {
        call(path, sessionInterface, 'NotifyPointerMotionRelative',
            new GLib.Variant('(dd)', [parseFloat(parts[1]), parseFloat(parts[2])]), null);
    } else if (parts[0] === 'button') {
        call(path, sessionInterface, 'NotifyPointerButton',
            new GLib.Variant('(ib)', [parseInt(parts[1]), parts[2] === 'true']), null);
    } else {
        call(path, sessionInterface, 'NotifyKeyboardKeysym',
            new GLib.Variant('(ub)', [parseInt(parts[0]), parts[1] === 'true']), null);
    }
    GLib.usleep(50000);
}
call(path, sessionInterface, 'Stop', null, null);
