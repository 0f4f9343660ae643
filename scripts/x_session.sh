# Shell helpers for the scripts that drive the programs under a virtual X
# server with xdotool: the end-to-end tests and the screenshot scripts.
# Source it. Every wait polls ten times a second for up to 60 seconds (a
# loaded machine is slow) and returns 1 when that limit passes.

rgm_wait_limit=60

# rgm_poll COMMAND...: runs COMMAND until it succeeds.
rgm_poll() {
  local end=$((SECONDS + rgm_wait_limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

rgm_display_up() { xdpyinfo >/dev/null 2>&1; }

# Waits for the X server of $DISPLAY to answer.
rgm_wait_display() { rgm_poll rgm_display_up; }

# rgm_wait_window SEARCH...: waits for a visible window that
# `xdotool search --onlyvisible SEARCH...` finds ("--pid 123", "--name Title")
# and prints the id of the first one.
rgm_wait_window() {
  local end=$((SECONDS + rgm_wait_limit)) window
  while :; do
    window=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1 || true)
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

rgm_ended() { ! kill -0 "$1" 2>/dev/null; }

# rgm_wait_end PID: waits for the process to end.
rgm_wait_end() { rgm_poll rgm_ended "$1"; }

# rgm_wait_file PATH: waits for the file to exist.
rgm_wait_file() { rgm_poll test -f "$1"; }

# rgm_pixels WINDOW GEOMETRY: a checksum of the pixels of GEOMETRY (WxH+X+Y)
# of the window.
rgm_pixels() { import -window "$1" -crop "$2" +repage rgba:- 2>/dev/null | md5sum; }
rgm_pixels_differ() { [ "$(rgm_pixels "$1" "$2")" != "$3" ]; }

# rgm_wait_reload WINDOW DATA_FOLDER: waits for the end of Ragouminette's
# start-up: the data check rebuilds the record files, then the reload that
# follows it (at least a second later) writes the counts into the rubric
# buttons ("Ingrédients" becomes "Ingrédients (12)"). Waits for the menu file,
# then for the caption of "Ingrédients" (Command1, 137 x 17 pixels at 16, 32)
# to change.
rgm_wait_reload() {
  local before
  rgm_wait_file "$2/Menus.qz3" || return 1
  before=$(rgm_pixels "$1" 137x17+16+32)
  rgm_poll rgm_pixels_differ "$1" 137x17+16+32 "$before"
}

# rgm_viewable WINDOW: the window exists and is mapped.
rgm_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
rgm_gone() { ! rgm_viewable "$1"; }

# rgm_wait_gone WINDOW: waits for the window to be closed or hidden.
rgm_wait_gone() { rgm_poll rgm_gone "$1"; }

# rgm_popup PID: true while the process shows a popup: a menu or the list of
# a selection box, the windows it places itself (override-redirect), tooltips
# aside.
rgm_popup() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
    if xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
      ! xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP; then
      return 0
    fi
  done
  return 1
}
rgm_no_popup() { ! rgm_popup "$1"; }

# rgm_wait_popup PID, rgm_wait_no_popup PID: wait for a popup of the process
# to show, and for the process to show none (the popup holds the pointer and
# the keyboard while it is shown).
rgm_wait_popup() { rgm_poll rgm_popup "$1"; }
rgm_wait_no_popup() { rgm_poll rgm_no_popup "$1"; }

# rgm_stamp PATH: the size and modification time of the file, "" when it is
# missing; rgm_wait_change PATH STAMP waits for the file to differ from the
# stamp taken before a gesture (the file the gesture writes).
rgm_stamp() { stat -c '%s %y %i' "$1" 2>/dev/null || true; }
rgm_stamp_differs() { [ "$(rgm_stamp "$1")" != "$2" ]; }
rgm_wait_change() { rgm_poll rgm_stamp_differs "$1" "$2"; }
