#!/usr/bin/env bash
# The calendar and table exports and the log import on the sample net, read
# back by independent readers (Debian's Python with its icalendar package).
set -u
build=$(cd "${1:?usage: export_import_e2e.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
/usr/bin/python3 -c "import icalendar" 2>/dev/null || { echo "export_import: needs python3-icalendar" >&2; exit 1; }
exec /usr/bin/python3 "$here/../python/export_import_check.py" "$build/nuv" "$here/../../examples/net" \
  "$here/../fixtures/log.adi"
