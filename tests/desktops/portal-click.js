// Clicks BUTTON (evdev code) at DX,DY from the top-left corner through the RemoteDesktop portal
// (KDE starts such a session without asking). Usage: gjs portal-click.js DX DY BUTTON
const {Gio, GLib} = imports.gi;
const bus = Gio.DBus.session;
const loop = new GLib.MainLoop(null, false);
const portal = ['org.freedesktop.portal.Desktop', '/org/freedesktop/portal/desktop',
    'org.freedesktop.portal.RemoteDesktop'];
const sender = bus.get_unique_name().substring(1).replace(/\./g, '_');
let n = 0;
function request(method, args, argsType, then) {
    const token = `shot${n++}`;
    const path = `/org/freedesktop/portal/desktop/request/${sender}/${token}`;
    const id = bus.signal_subscribe(null, 'org.freedesktop.portal.Request', 'Response', path, null,
        Gio.DBusSignalFlags.NONE, (c, s, p, i, sig, params) => {
            bus.signal_unsubscribe(id);
            const [code, results] = params.deep_unpack();
            if (code !== 0) { print(`${method} refused ${code}`); loop.quit(); return; }
            then(results);
        });
    const options = args.pop();
    options['handle_token'] = new GLib.Variant('s', token);
    args.push(options);
    bus.call_sync(portal[0], portal[1], portal[2], method, new GLib.Variant(argsType, args),
        null, Gio.DBusCallFlags.NONE, 30000, null);
}
const [dx, dy, button] = ARGV.map(Number);
request('CreateSession', [{'session_handle_token': new GLib.Variant('s', 'shots')}], '(a{sv})', r => {
    const session = r['session_handle'].deep_unpack();
    request('SelectDevices', [session, {'types': new GLib.Variant('u', 3)}], '(oa{sv})', () => {
        request('Start', [session, '', {}], '(osa{sv})', () => {
            const call = (m, args, t) => bus.call_sync(portal[0], portal[1], portal[2], m,
                new GLib.Variant(t, args), null, Gio.DBusCallFlags.NONE, 5000, null);
            call('NotifyPointerMotion', [session, {}, -5000, -5000], '(oa{sv}dd)');
            GLib.usleep(100000);
            call('NotifyPointerMotion', [session, {}, dx, dy], '(oa{sv}dd)');
            GLib.usleep(300000);
            for (const state of [1, 0]) {
                call('NotifyPointerButton', [session, {}, button, state], '(oa{sv}iu)');
                GLib.usleep(100000);
            }
            loop.quit();
        });
    });
});
loop.run();
