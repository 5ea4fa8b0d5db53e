# The floors of the code: every folder of src/ that holds code, with its floor and its kind. A
# file may include, and a target may link, what lies in its own folder or on a lower floor;
# never another folder of its own floor, never a floor above, except through the passages
# below. tests/layering.cmake holds every target and every include to this table, and fails on
# a folder that is not in it.
#   core      the standard library and POSIX only: no toolkit or desktop header
#   platform  one room per typing route or desktop service, over the core's interfaces
#   program   puts the core and the rooms together into an executable
set(VANTARI_FLOORS
    # folder         floor  kind
    common             0    core
    format             1    core
    pcsc               1    core
    desktop            1    core
    output             2    core
    settings           2    core
    reader             2    core
    app                3    core
    platform/shared    3    platform
    platform/x11       4    platform
    platform/wayland   4    platform
    platform/portal    4    platform
    platform/uinput    4    platform
    platform/canberra  4    platform
    platform/xdg       4    platform
    platform/syslog    4    platform
    platform/tray      4    platform
    platform           5    platform
    shell              6    program
    probe              6    program)

# Uses between folders of one floor, or up a floor, that are meant: "from>to".
set(VANTARI_FLOOR_PASSAGES
    # uinput plans its keys on XWayland's layout, read through the X keyboard reader.
    "platform/uinput>platform/x11")

# Uses refused whatever the floors say: "kind>folder". The rooms and the composition stand
# beside the delegate, a floor above it only so that they may share what lies between.
set(VANTARI_FLOOR_FENCES
    "platform>app")

# Toolkit and desktop headers, which no core target reaches through its includes...
set(VANTARI_PLATFORM_HEADERS
    "^(Q[A-Za-z]*|X11/|xcb/|xkbcommon/|libevdev/|canberra|winscard|pcsclite|wayland-|dbus/|gio/|gtk/)")
# ...except the core targets that wrap one library for the floors above.
set(VANTARI_CORE_LIBRARY_HEADERS
    vantari_pcsc_core "^winscard\\.h$"
    vantari_output_xkb "^xkbcommon/")
