#!/usr/bin/python3
# run_and_close_window.py NAME_PREFIX SECONDS COMMAND [ARGUMENT...]: starts the command, waits for a
# top-level window whose name begins with the prefix, prints its name, then asks it to close as a
# window manager's close button does (a WM_DELETE_WINDOW message) and waits for the command to end.
# Exits with the command's status, or 1 when no window appears or the command does not end in time.
import select
import subprocess
import sys
import time

from Xlib import X, Xatom, display, protocol

prefix = sys.argv[1]
limit = float(sys.argv[2])
command = sys.argv[3:]

screen = display.Display()
root = screen.screen().root
root.change_attributes(event_mask=X.SubstructureNotifyMask)
# A window manager makes these atoms exist before any program starts; programs that only look them
# up (and accept a close request only then) need them there before their first window.
protocols = screen.intern_atom("WM_PROTOCOLS")
delete = screen.intern_atom("WM_DELETE_WINDOW")
net_name = screen.intern_atom("_NET_WM_NAME")
utf8 = screen.intern_atom("UTF8_STRING")
screen.sync()


def name_of(window):
    # The name may be set as _NET_WM_NAME or as WM_NAME of any text type.
    try:
        for atom, kind in ((net_name, utf8), (Xatom.WM_NAME, X.AnyPropertyType)):
            prop = window.get_full_property(atom, kind)
            if prop is not None and prop.value:
                value = prop.value
                return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        return ""
    except Exception:
        return ""


def find():
    for window in root.query_tree().children:
        try:
            if window.get_attributes().map_state == X.IsViewable and name_of(window).startswith(prefix):
                return window
        except Exception:
            continue
    return None


program = subprocess.Popen(command)
deadline = time.monotonic() + limit
window = find()
while window is None and time.monotonic() < deadline and program.poll() is None:
    # Wait on the server's events (a window created, mapped or renamed) until the deadline.
    if screen.pending_events() == 0:
        select.select([screen.fileno()], [], [], min(1.0, max(0.0, deadline - time.monotonic())))
    while screen.pending_events():
        event = screen.next_event()
        if event.type in (X.CreateNotify, X.MapNotify):
            try:
                event.window.change_attributes(event_mask=X.PropertyChangeMask)
            except Exception:
                pass
    window = find()

if window is None:
    print("no window named %r appeared" % prefix, file=sys.stderr)
    program.kill()
    program.wait()
    sys.exit(1)

print("main window: " + name_of(window))


def press_close():
    message = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=0)
    screen.flush()


# A close request that reaches the program while it is still starting can wait unread in its
# display connection until the next event arrives (the framework reads the connection when new data
# comes in); on a desktop the pointer's next move brings one. Here the button is pressed again every
# 2 s until the program ends or time is up.
status = None
while status is None and time.monotonic() < deadline + limit:
    press_close()
    try:
        status = program.wait(timeout=2)
    except subprocess.TimeoutExpired:
        pass

if status is None:
    print("the program did not quit on its window's close button", file=sys.stderr)
    program.kill()
    program.wait()
    sys.exit(1)
if status != 0:
    print("the program ended with status %d" % status, file=sys.stderr)
sys.exit(status)
