#!/usr/bin/env bash
# kill -9 at random instants during start-up (the real program on a pty) and
# during saves of a 4990-line book: every time, the book is whole under its
# name, old or new, and the start after a kill clears what the kill left.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

dir=$(e2e_scratch)
/usr/bin/python3 - "$E2E_BUILD" "$dir" <<'PY' || e2e_fail "kill test"
import os, pty, random, select, signal, struct, sys, termios, fcntl, time, subprocess
build, folder = sys.argv[1], sys.argv[2]
os.chdir(folder)
lines = ["W%dQX%s,K%dQQX,%02d,%02d,%02d%02d,144,,,SKED %d,1570075764," %
         (n % 10, chr(65 + n % 26), n % 7, 1 + n % 12, 1 + n % 28, n % 24, n % 60, n) for n in range(4990)]
book = "".join(l + "\r\n" for l in lines).encode()
with open("VHFSCHED.NUV", "wb") as f: f.write(book)
failures = []

def check(what, run, allowed):
    try:
        with open("VHFSCHED.NUV", "rb") as f: now = f.read()
    except FileNotFoundError:
        failures.append("%s %d: no VHFSCHED.NUV" % (what, run)); return
    if now not in allowed:
        failures.append("%s %d: VHFSCHED.NUV is not whole (%d bytes)" % (what, run, len(now)))

def drain(fd, until):
    while time.monotonic() < until:
        r, _, _ = select.select([fd], [], [], max(0, until - time.monotonic()))
        if r:
            try: os.read(fd, 65536)
            except OSError: return

random.seed(int(os.environ.get("NUV_KILL_SEED", "1")))
starts = 30
for run in range(starts):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["LANG"] = "C.UTF-8"
        os.execv(os.path.join(build, "nuv"), ["nuv"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    drain(fd, time.monotonic() + random.uniform(0, 0.04))
    os.kill(pid, signal.SIGKILL); os.waitpid(pid, 0); os.close(fd)
    check("start", run, [book])
    try:
        with open("VHFSCHED.BAK", "rb") as f: backup = f.read()
        if backup != book: failures.append("start %d: VHFSCHED.BAK is not whole" % run)
    except FileNotFoundError:
        pass

# One start left to finish: the leftovers of the kills are gone.
pid, fd = pty.fork()
if pid == 0:
    os.execv(os.path.join(build, "nuv"), ["nuv"])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
drain(fd, time.monotonic() + 1.0)
os.kill(pid, signal.SIGKILL); os.waitpid(pid, 0); os.close(fd)
left = [n for n in os.listdir(".") if n.startswith(".")]
if left: failures.append("temporaries left after a finished start: %s" % left)

variants = [book] + [(lines[0].replace("SKED 0", x) + "\r\n").encode() + book[len(lines[0]) + 2:] for x in ("A", "B")]
saves = 30
for run in range(saves):
    loop = subprocess.Popen([os.path.join(build, "nuv_save_loop")])
    time.sleep(random.uniform(0.005, 0.08))
    loop.kill(); loop.wait()
    check("save", run, variants)
print("kill test: %d kills during start-up, %d during saves, %d failures" % (starts, saves, len(failures)))
for f in failures: print("  " + f)
sys.exit(1 if failures else 0)
PY
echo "kill_e2e: passed"
