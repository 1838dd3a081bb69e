"""Every change of every zone from 1900 to 2100, against Python's zoneinfo.

zoneinfo reads the same zone files as Azelo, independently. For each change of
offset, the local times around it (before, at and inside the gap or overlap,
and after it) go to zone_probe, which answers with Azelo's UTC instant; a gap's
time must move forward by the gap and an overlap's take the earlier offset,
which is zoneinfo's fold=0. The offsets just before and at each change are
compared too. The changes are zoneinfo's own: the file's listed ones, then
those of the rule that closes it, found a fortnight at a time and narrowed to
the second.
"""
import datetime
import subprocess
import sys
import zoneinfo
import zoneinfo._common

FIRST = int(datetime.datetime(1900, 1, 1, tzinfo=datetime.timezone.utc).timestamp())
END = int(datetime.datetime(2101, 1, 1, tzinfo=datetime.timezone.utc).timestamp())
# Closing rules change the clock at most twice a year, months apart: a
# fortnight's step finds every change.
STEP = 14 * 86400
EPOCH = datetime.datetime(1970, 1, 1)
UTC = datetime.timezone.utc


def offset_at(zone, t):
    return int(datetime.datetime.fromtimestamp(t, zone).utcoffset().total_seconds())


def utc_of_local(zone, local):
    naive = EPOCH + datetime.timedelta(seconds=local)
    return int((naive.replace(tzinfo=zone) - datetime.datetime(1970, 1, 1, tzinfo=UTC)).total_seconds())


def changes(name, zone):
    with open_zone(name) as f:
        listed = list(zoneinfo._common.load_data(f)[1])
        f.seek(0)
        footer = zoneinfo._common.load_data(f)[5] or b""
    found = [t for t in listed if FIRST <= t < END]
    if b"," in footer:  # a rule with daylight saving time after the last listed change
        t = max(listed[-1] if listed else FIRST, FIRST)
        before = offset_at(zone, t)
        while t < END:
            step = min(STEP, END - t)
            after = offset_at(zone, t + step)
            if after != before:
                low, high = t, t + step  # offset_at(low) == before, offset_at(high) != before
                while high - low > 1:
                    middle = (low + high) // 2
                    if offset_at(zone, middle) == before:
                        low = middle
                    else:
                        high = middle
                if high not in found:
                    found.append(high)
                before = after
            t += step
    return sorted(found)


def open_zone(name):
    for folder in zoneinfo.TZPATH:
        try:
            return open(f"{folder}/{name}", "rb")
        except OSError:
            continue
    raise FileNotFoundError(name)


def main():
    probe = sys.argv[1]
    questions, expected, about = [], [], []
    for name in sorted(zoneinfo.available_timezones()):
        zone = zoneinfo.ZoneInfo(name)
        for t in changes(name, zone):
            before, after = offset_at(zone, t - 1), offset_at(zone, t)
            for instant, offset in ((t - 1, before), (t, after)):
                questions.append(f"U {name} {instant}")
                expected.append(str(offset))
                about.append(f"{name}: offset at {datetime.datetime.fromtimestamp(instant, UTC)}")
            if before == after:
                continue
            low, high = sorted((t + before, t + after))
            for local in (low - 1, low, (low + high) // 2, high - 1, high):
                questions.append(f"L {name} {local}")
                expected.append(str(utc_of_local(zone, local)))
                about.append(f"{name}: local {EPOCH + datetime.timedelta(seconds=local)}")
    answers = subprocess.run([probe], input="\n".join(questions) + "\n", capture_output=True,
                             text=True, check=True).stdout.split("\n")
    wrong = [(a, e, g) for a, e, g in zip(about, expected, answers) if e != g]
    for a, e, g in wrong[:40]:
        print(f"{a}: zoneinfo {e}, Azelo {g}")
    zones = len(set(q.split()[1] for q in questions))
    print(f"{len(questions)} answers for {zones} zones, {len(wrong)} differ")
    return 1 if wrong or len(answers) < len(questions) else 0


if __name__ == "__main__":
    sys.exit(main())
