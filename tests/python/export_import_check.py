"""Reads the batch exports with independent readers and checks the import.

usage: export_import_check.py NUV_BATCH SAMPLE_NET LOG.adi

The calendar is parsed by the icalendar package, the table by the csv module;
both are compared with the book file read here on its own terms.
"""
import csv
import datetime
import io
import os
import shutil
import subprocess
import sys
import tempfile

import icalendar

from checks import check, report


def run(tool, folder, when, command, *args):
    """The program's batch command: ics [CALL [MINUTES]], csv, adif LOG."""
    if command == "adif":
        line = ["import", "adif", args[0], folder]
    else:
        line = ["export", command]
        if len(args) > 0 and args[0]:
            line += ["--call", args[0]]
        if len(args) > 1:
            line += ["--minutes", args[1]]
        line.append(folder)
    done = subprocess.run(["faketime", when, tool, *line], capture_output=True)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def book_of(folder):
    """The skeds of the book file: ten comma-ended fields a line."""
    skeds = []
    with open(os.path.join(folder, "VHFSCHED.NUV"), "rb") as f:
        for raw in f.read().split(b"\r\n"):
            if not raw:
                continue
            fields = raw.decode("cp437").split(",")
            skeds.append(fields[:10])
    return skeds


def sked_year(month, today):
    if today.month in (1, 2) and month in (11, 12):
        return today.year - 1
    if today.month in (11, 12) and month in (1, 2):
        return today.year + 1
    return today.year


def expected_rows(skeds, today):
    rows = []
    for call_a, call_b, month, day, time, freq, pass_a, pass_b, notes, _ in skeds:
        date = ""
        hhmm = ""
        if month:
            date = f"{sked_year(int(month), today)}-{month}"
            if day:
                date += f"-{day}"
                hhmm = f"{time[:2]}:{time[2:]}"
        rows.append([call_a, call_b, date, hhmm, freq, pass_a, pass_b, notes])
    return rows


def events_of(ics_bytes):
    calendar = icalendar.Calendar.from_ical(ics_bytes)
    return [c for c in calendar.walk() if c.name == "VEVENT"]


def main():
    tool, sample, log = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="nuv-export-")
    try:
        net = os.path.join(work, "net")
        shutil.copytree(sample, net)
        skeds = book_of(net)
        today = datetime.date(2026, 12, 21)
        dated = [s for s in skeds if s[2]]

        # Calendar: every dated sked once, at its moment in UTC.
        status, first, err = run(tool, net, "2026-12-21 14:35:41", "ics")
        check("ics exit status", status == 0, err)
        events = events_of(first)
        check("one event per dated sked", len(events) == len(dated), f"{len(events)} vs {len(dated)}")
        wanted = {}
        for call_a, call_b, month, day, time, freq, *_ in dated:
            start = datetime.datetime(sked_year(int(month), today), int(month), int(day), int(time[:2]),
                                      int(time[2:]), tzinfo=datetime.timezone.utc)
            wanted[(call_a, call_b, start)] = f"EME sked {call_a} - {call_b} on {freq}"
        found = {}
        for event in events:
            start = event.decoded("dtstart")
            check("start in UTC", start.utcoffset() == datetime.timedelta(0), str(start))
            check("stamp in UTC", event.decoded("dtstamp").utcoffset() == datetime.timedelta(0))
            check("an hour long", event.decoded("duration") == datetime.timedelta(minutes=60))
            summary = str(event["summary"])
            calls = summary.split(" on ")[0].removeprefix("EME sked ").split(" - ")
            found[(calls[0], calls[1], start)] = summary
        check("the events are the dated skeds", found == wanted,
              str(set(found.items()) ^ set(wanted.items())))
        january = [k for k in found if k[2].month == 1]
        check("January skeds in the next year", january and all(k[2].year == 2027 for k in january))
        uids = [str(e["uid"]) for e in events]
        check("identifiers unique", len(set(uids)) == len(uids))

        # A later export, another day: the same identifiers, so a calendar updates.
        status, second, err = run(tool, net, "2026-12-27 03:04:05", "ics", "", "45")
        check("second ics exit status", status == 0, err)
        again = events_of(second)
        check("identifiers stable", sorted(str(e["uid"]) for e in again) == sorted(uids))
        check("minutes", all(e.decoded("duration") == datetime.timedelta(minutes=45) for e in again))

        # One station.
        status, one, err = run(tool, net, "2026-12-21 14:35:41", "ics", "W1QXA")
        own = [s for s in dated if "W1QXA" in (s[0], s[1])]
        check("one station's events", status == 0 and len(events_of(one)) == len(own))

        # Table: the whole book, requests included, read back equal.
        status, table, err = run(tool, net, "2026-12-21 14:35:41", "csv")
        check("csv exit status", status == 0, err)
        rows = list(csv.reader(io.StringIO(table.decode("utf-8"), newline="")))
        check("csv header", rows[0] == ["call_a", "call_b", "date", "time_utc", "freq", "pass_a", "pass_b",
                                        "notes"], str(rows[0]))
        check("csv equals the book", rows[1:] == expected_rows(skeds, today))

        # Import: the hand-written log merged, kept lines, and a second import changes nothing.
        before = open(os.path.join(net, "MYQSOS.NUV"), "rb").read().split(b"\r\n")
        status, summary, err = run(tool, net, "2026-12-21 14:35:41", "adif", log)
        check("import exit status", status == 0, err)
        check("import summary", summary == b"6 QSOs read, 2 calls added, 3 confirmed\n", summary)
        after_bytes = open(os.path.join(net, "MYQSOS.NUV"), "rb").read()
        after = after_bytes.split(b"\r\n")
        kept = [line.split(b",")[0] for line in before if line]
        check("every listed call kept, in its place", [l.split(b",")[0] for l in after[:len(kept)]] == kept)
        for line in (b"K2QQX,FN30,Y", b"OH9QXF,KP26,Y", b"W1QXA,FN42,Y", b"VE9QXH,FN65,N", b"SM9QXB,JO99,R"):
            check(f"worked list holds {line!r}", line in after)
        status, summary, err = run(tool, net, "2026-12-21 14:35:41", "adif", log)
        check("second import changes nothing", status == 0 and summary.endswith(b"0 calls added, 0 confirmed\n")
              and open(os.path.join(net, "MYQSOS.NUV"), "rb").read() == after_bytes, summary)

        status, _, err = run(tool, net, "2026-12-21 14:35:41", "adif", os.path.join(net, "DIR.NUV"))
        check("a file that is no log is refused", status == 1 and "not an ADIF log" in err, err)
        check("and the list stays", open(os.path.join(net, "MYQSOS.NUV"), "rb").read() == after_bytes)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return report("export_import_check")


if __name__ == "__main__":
    sys.exit(main())
