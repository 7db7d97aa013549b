#!/usr/bin/env bash
# The calendar export with alarms on the sample net, read back by Debian's
# Python icalendar package and imported by calcurse in a scratch home.
set -u
build=$(cd "${1:?usage: calendar_alarms_e2e.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
/usr/bin/python3 -c "import icalendar" 2>/dev/null || { echo "calendar_alarms: needs python3-icalendar" >&2; exit 1; }
command -v calcurse >/dev/null || { echo "calendar_alarms: needs calcurse" >&2; exit 1; }
exec /usr/bin/python3 "$here/../python/calendar_alarm_check.py" "$build/nuv" "$here/../../examples/net"
