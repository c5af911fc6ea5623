#!/usr/bin/python3
"""A stand-in for the desktop portal's appearance settings on the session bus, for the
end-to-end tests. Answers Read("org.freedesktop.appearance", "color-scheme") with the current
preference (1 dark, 2 light) and, for each line "dark" or "light" read from standard input,
changes it and emits SettingChanged. Prints "ready" once it owns its name."""
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"
XML = f"""<node><interface name="{INTERFACE}">
  <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface></node>"""
PREFERENCES = {"dark": 1, "light": 2}

state = {"value": PREFERENCES.get(sys.argv[1] if len(sys.argv) > 1 else "light", 2)}
connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
interface = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]


def on_call(conn, sender, path, iface, method, params, invocation):
    name_space, key = params.unpack()
    if method == "Read" and name_space == "org.freedesktop.appearance" and key == "color-scheme":
        inner = GLib.Variant("v", GLib.Variant("u", state["value"]))
        invocation.return_value(GLib.Variant("(v)", (inner,)))
    else:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "not found")


connection.register_object(PATH, interface, on_call, None, None)


def on_line(channel, condition):
    line = channel.readline().strip()
    if not line:
        loop.quit()
        return False
    if line in PREFERENCES:
        state["value"] = PREFERENCES[line]
        connection.emit_signal(None, PATH, INTERFACE, "SettingChanged",
                               GLib.Variant("(ssv)", ("org.freedesktop.appearance",
                                                      "color-scheme",
                                                      GLib.Variant("u", state["value"]))))
        connection.flush_sync(None)
        print("changed", line, flush=True)
    return True


def on_name(conn, name):
    print("ready", flush=True)


Gio.bus_own_name_on_connection(connection, NAME, Gio.BusNameOwnerFlags.NONE, on_name, None)
loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, on_line)
loop.run()
