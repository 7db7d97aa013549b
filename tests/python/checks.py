"""What the check scripts share: each failed check is told and kept."""
import sys

failures = []


def check(what, condition, detail=""):
    if condition:
        return
    failures.append(what)
    print(f"FAIL: {what} {detail}", file=sys.stderr)


def report(name):
    """Prints the outcome and answers the exit status."""
    print(f"{name}: {'failed: ' + ', '.join(failures) if failures else 'all passed'}")
    return 1 if failures else 0
