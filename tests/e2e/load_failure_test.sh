#!/usr/bin/env bash
# The shell's own page for a main page that cannot be loaded, under its own Xvfb: a closed
# loopback port gives the "cannot be reached" page in the window's colours in both themes;
# "Try again" and the automatic retry load the service once its port is open; a server with a
# self-signed certificate gives the page for an untrusted connection, with no way on; a page
# the server sends with an error status is shown as sent.
# Usage: load_failure_test.sh <quillmere-testshell> <build dir> <source dir>
set -u

# shellcheck source=tests/e2e/shell_lib.sh
source "$3/tests/e2e/shell_lib.sh"
shell_test_start "$1" "$2" "$3"

title='^A/L Quillmere$'
pages=$source/tests/e2e/shell_pages

# The colour at a point of a screenshot, as srgb(r,g,b).
colour_at() {  # colour_at <png> <x> <y>
  convert "$1" -crop "1x1+$2+$3" txt:- 2>/dev/null | tail -1 | grep -o 'srgb([0-9,]*)'
}

# The darkest and the lightest grey level (0-255) in the page's text column.
grey_range() {  # grey_range <png>
  convert "$1" -crop 600x300+250+100 -colorspace gray -format '%[fx:int(minima*255)] %[fx:int(maxima*255)]' info:
}

# Where the page's button is: the middle of the area of its colour, if it is button-sized.
button_at() {  # button_at <png> <hex colour, e.g. 2452C4>
  convert "$1" -fill black +opaque "#$2" -fill white -opaque "#$2" -format '%@' info: 2>/dev/null |
    sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p' |
    awk '$1 >= 60 && $1 <= 400 && $2 >= 20 && $2 <= 120 { printf "%d %d\n", $3 + $1 / 2, $4 + $2 / 2 }'
}

# Presses the page's button where a screenshot shows it.
press_button() {  # press_button <window id> <screenshot name> <button colour>
  local bx by
  read -r bx by < <(button_at "$work/$2.png" "$3") || return 1
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + bx)) $((Y + by)) click 1
}

drops_at_least() {  # drops_at_least <n>: up to 30 s for that many dropped connections
  for _ in $(seq 300); do
    (($(grep -c '^dropped$' "$work/dropper") >= $1)) && return 0
    sleep 0.1
  done
  return 1
}

# A screenshot of the window alone once the page is painted: more than a few colours, and the
# background wanted at the top left corner; up to 20 s.
painted_shot() {  # painted_shot <window id> <name> <srgb(r,g,b)>
  local png=$work/$2.png
  for _ in $(seq 40); do
    if import -window "$1" "$png" 2>/dev/null &&
      (($(identify -format '%k' "$png") > 16)) && [[ "$(colour_at "$png" 20 20)" == "$3" ]]; then
      return 0
    fi
    sleep 0.5
  done
  return 1
}

# 1. A closed port in the light theme: the page, its text, its colours.
port=$(free_port)
start_shell closed "http://127.0.0.1:$port/service.html"
window=$(wait_for_window "$title")
check "the window opens" test -n "$window"
check "the page says Quillmere cannot be reached" \
  wait_for_text "$window" 'Quillmere cannot be reached'
check "it says to check the connection" \
  grep -qF 'Check that this computer is connected to the internet, then try again.' "$work/page.txt"
check "it names the technical reason" grep -qi 'Connection refused' "$work/page.txt"
check "it shows the address" grep -qF "Address: http://127.0.0.1:$port/service.html" "$work/page.txt"
check "it offers Try again" grep -qxF 'Try again' "$work/page.txt"
check "light theme: the page is painted on its light background" \
  painted_shot "$window" light 'srgb(245,246,250)'
read -r darkest lightest < <(grey_range "$work/light.png")
check "light theme: dark text on it ($darkest..$lightest)" test "$darkest" -lt 80
button=$(button_at "$work/light.png" 2452C4)
check "light theme: the button shows" test -n "$button"
close_and_wait "$window"
check "closed: the close ends the shell with 0 and a clean error stream" ended_cleanly closed

# 2. "Try again" loads the service once it is there. The server first drops connections, so
# the shell's own retries can be counted: after the first (5 s) the next is 10 s away, time
# enough to put the real server there and press the button.
port=$(free_port)
start_dropper "$port"
start_shell button "http://127.0.0.1:$port/service.html"
window=$(wait_for_window "$title")
check "a dropped connection shows the page" wait_for_text "$window" 'Quillmere cannot be reached'
check "the shell has tried again by itself once" drops_at_least 2
wait_for_text "$window" 'Quillmere cannot be reached' >/dev/null
check "the page is painted again" painted_shot "$window" button 'srgb(245,246,250)'
stop_dropper
service_on "$port" "$pages"
press_button "$window" button 2452C4
check "Try again loads the service" wait_for_line "$report" '^loaded isShell=true$'
check "the load came from the page's button" reported 'document /service.html site=cross-site'
check "and not from the automatic retry" bash -c "! grep -q 'site=none' '$report'"
close_and_wait "$window"
check "button: the close ends the shell with 0 and a clean error stream" ended_cleanly button

# 3. The dark theme: the window's own colour, with light text.
printf '[Settings]\ngtk-application-prefer-dark-theme=1\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
port=$(free_port)
start_shell dark "http://127.0.0.1:$port/service.html"
window=$(wait_for_window "$title")
check "dark theme: the page shows" wait_for_text "$window" 'Quillmere cannot be reached'
check "dark theme: the page is painted on the window's colour 16, 20, 36" \
  painted_shot "$window" dark 'srgb(16,20,36)'
read -r darkest lightest < <(grey_range "$work/dark.png")
check "dark theme: light text on it ($darkest..$lightest)" test "$lightest" -gt 200
check "dark theme: the button shows" test -n "$(button_at "$work/dark.png" 86A8FF)"

# 4. Left alone, the shell loads the address again by itself once the service is there.
service_on "$port" "$pages"
check "the automatic retry loads the service" wait_for_report 60 '^loaded isShell=true$'
check "the shell loaded it by itself" reported 'document /service.html site=none'
close_and_wait "$window"
check "dark: the close ends the shell with 0 and a clean error stream" ended_cleanly dark
rm -f "$XDG_CONFIG_HOME/gtk-3.0/settings.ini"

# 5. A self-signed certificate: the page for an untrusted connection; nothing gets through.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 \
  -keyout "$work/tls.pem" -out "$work/tls-cert.pem" 2>/dev/null
cat "$work/tls-cert.pem" >>"$work/tls.pem"
port=$(free_port)
: >"$work/tls-connections"
FIXTURE_PORT=$port FIXTURE_TLS_CERT=$work/tls.pem FIXTURE_LOG_CONNECTIONS=$work/tls-connections \
  /usr/bin/python3 "$source/tests/e2e/fixture_server.py" "$pages" "$report" >"$work/tls-port" &
pids+=($!)
first_line "$work/tls-port" >/dev/null
start_shell tls "https://127.0.0.1:$port/service.html"
window=$(wait_for_window "$title")
check "an untrusted certificate: the page says so" \
  wait_for_text "$window" 'Quillmere cannot be reached securely'
check "it names the certificate problem" \
  grep -qF 'The certificate is not signed by a trusted authority.' "$work/page.txt"
check "its only control is Try again" \
  bash -c "grep -qxF 'Try again' '$work/page.txt' && ! grep -qiE 'proceed|continue|accept the risk' '$work/page.txt'"
# Once the shell's own first retry (after 5 s) has come, the next is 10 s away: a connection
# soon after the press is the button's.
check "the shell has tried again by itself once" lines_above "$work/tls-connections" connection 1 150
wait_for_text "$window" 'Quillmere cannot be reached securely' >/dev/null
painted_shot "$window" untrusted 'srgb(245,246,250)'
before=$(grep -cx connection "$work/tls-connections")
check "its Try again can be pressed" press_button "$window" untrusted 2452C4
check "the press makes a new attempt" lines_above "$work/tls-connections" connection "$before" 40
check "trying again gives the same page" wait_for_text "$window" 'Quillmere cannot be reached securely'
check "the service's page never loaded" test ! -s "$report"
close_and_wait "$window"
check "tls: the close ends the shell with 0 and a clean error stream" ended_cleanly tls

# 6. A page the server sends with an error status is shown as it was sent.
start_fixture_server "$source" "$pages" "$report" || exit 1
start_shell missing "$site/no-such-page.html"
window=$(wait_for_window "$title")
check "the server's 404 page shows" wait_for_text "$window" 'Error code: 404'
check "not the shell's page" bash -c "! grep -qF 'Quillmere cannot be reached' '$work/page.txt'"
close_and_wait "$window"
check "missing: the close ends the shell with 0 and a clean error stream" ended_cleanly missing

# 7. Another site that cannot be reached gets the same page, but no retries by themselves: only
# the application's own origin is worth waiting for. (The fixture site is the application;
# "localhost" is another origin.)
port=$(free_port)
start_dropper "$port"
start_shell elsewhere "$site/elsewhere.html?to=http://localhost:$port/service.html"
window=$(wait_for_window "$title")
check "another site's failure shows the page" wait_for_text "$window" 'Quillmere cannot be reached'
check "with that site's address" grep -qF "Address: http://localhost:$port/service.html" "$work/page.txt"
sleep 7  # past the first pause (5 s) an application address would have been tried again
check "the shell does not try it again by itself" test "$(grep -c '^dropped$' "$work/dropper")" = 1
stop_dropper
close_and_wait "$window"
check "elsewhere: the close ends the shell with 0 and a clean error stream" ended_cleanly elsewhere

echo "$passes passed, $failures failed"
((failures == 0))
