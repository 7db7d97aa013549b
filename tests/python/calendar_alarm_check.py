"""The calendar export with alarms, read back by independent readers.

usage: calendar_alarm_check.py NUV_BATCH SAMPLE_NET

The export with --alarm 10 is parsed by the icalendar package and imported by
calcurse in a scratch home; an export half a year later must name the same
events (the same identifiers) and keep the passed skeds in the past.
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import icalendar

from checks import check, report


def export(tool, folder, when, *options):
    done = subprocess.run(["faketime", when, tool, "export", "ics", *options, folder], capture_output=True)
    check(f"export at {when} exit status", done.returncode == 0, done.stderr.decode("utf-8", "replace"))
    return done.stdout


def events_of(ics_bytes):
    return [c for c in icalendar.Calendar.from_ical(ics_bytes).walk() if c.name == "VEVENT"]


def passed_pairs(folder):
    """(call A, call B, month, day) of the book's skeds with a pass mark."""
    pairs = set()
    with open(os.path.join(folder, "VHFSCHED.NUV"), "rb") as f:
        for raw in f.read().split(b"\r\n"):
            fields = raw.decode("cp437").split(",")
            if len(fields) >= 8 and fields[3] and (fields[6] or fields[7]):
                pairs.add((fields[0], fields[1], int(fields[2]), int(fields[3])))
    return pairs


def main():
    tool, sample = sys.argv[1:3]
    work = tempfile.mkdtemp(prefix="nuv-calendar-")
    try:
        net = os.path.join(work, "net")
        shutil.copytree(sample, net)
        first = export(tool, net, "2026-12-21 14:35:41", "--alarm", "10")
        events = events_of(first)
        check("events", len(events) > 10, str(len(events)))
        y2000 = datetime.datetime(2000, 1, 1, tzinfo=datetime.timezone.utc)
        for event in events:
            uid = str(event["uid"])
            alarms = [c for c in event.subcomponents if c.name == "VALARM"]
            check(f"{uid}: one alarm", len(alarms) == 1)
            if alarms:
                check(f"{uid}: shown", str(alarms[0]["action"]) == "DISPLAY")
                check(f"{uid}: ten minutes before", alarms[0].decoded("trigger") == datetime.timedelta(minutes=-10))
                check(f"{uid}: alarm text", str(alarms[0]["description"]) == str(event["summary"]))
            check(f"{uid}: stamp", "dtstamp" in event)
            modified = event.decoded("last-modified")
            check(f"{uid}: sequence from the stamp",
                  int(event["sequence"]) == int((modified - y2000).total_seconds()), str(event["sequence"]))

        # Half a year later: the same events, and what was passed still lies behind.
        later_moment = datetime.datetime(2027, 6, 10, 12, 0, tzinfo=datetime.timezone.utc)
        later = events_of(export(tool, net, "2027-06-10 12:00:00"))
        check("the same identifiers half a year later",
              sorted(str(e["uid"]) for e in later) == sorted(str(e["uid"]) for e in events))
        passed = passed_pairs(net)
        check("the sample holds passed skeds", len(passed) > 3, str(len(passed)))
        for event in later:
            calls = str(event["summary"]).split(" on ")[0].removeprefix("EME sked ").split(" - ")
            start = event.decoded("dtstart")
            if (calls[0], calls[1], start.month, start.day) in passed:
                check(f"passed {calls} in the past", start < later_moment, str(start))

        # calcurse takes every event, each with its alarm.
        home = os.path.join(work, "home")
        os.makedirs(home)
        data = os.path.join(work, "calcurse")
        ics = os.path.join(work, "net.ics")
        with open(ics, "wb") as f:
            f.write(first)
        env = dict(os.environ, HOME=home, TZ="UTC", XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        done = subprocess.run(["calcurse", "-D", data, "-i", ics], capture_output=True, env=env,
                              stdin=subprocess.DEVNULL, timeout=60)
        imported = done.stdout.decode("utf-8", "replace")
        check("calcurse import", done.returncode == 0, imported + done.stderr.decode("utf-8", "replace"))
        check("calcurse took every event", f"{len(events)} apps / 0 events / 0 todos / 0 skipped" in imported, imported)
        with open(os.path.join(data, "apts"), encoding="utf-8") as f:
            appointments = [line for line in f if line.strip()]
        check("calcurse appointments", len(appointments) == len(events), str(len(appointments)))
        check("each with its alarm", all(">" in a and " !" in a for a in appointments))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return report("calendar_alarm_check")


if __name__ == "__main__":
    sys.exit(main())
