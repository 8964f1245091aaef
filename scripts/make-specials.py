#!/usr/bin/env python3
"""Writes data/specials.json: the happy-hour schedule for the months ahead.

Every Wednesday 20:00-21:00 and Friday 18:00-20:00 double experience ("2x_XP"),
every Sunday 12:00-14:00 a double periodic bonus ("2x_Bonus_Collect"). Times
are wall-clock times: the game reads them as the device's local time, so the
seconds are counted from 1970-01-01 00:00 with no time zone.

    scripts/make-specials.py [--start YYYY-MM-DD] [--months N] [--version V] [--out FILE]
"""
import argparse
import datetime
import json
import sys

# (weekday with Monday 0, start hour, hours, tag, key prefix)
SLOTS = [
    (2, 20, 1, "2x_XP", "wednesday_xp"),
    (4, 18, 2, "2x_XP", "friday_xp"),
    (6, 12, 2, "2x_Bonus_Collect", "sunday_bonus"),
]
EPOCH = datetime.datetime(1970, 1, 1)


def add_months(day, months):
    month = day.month - 1 + months
    year = day.year + month // 12
    month = month % 12 + 1
    last = [31, 29 if year % 4 == 0 and (year % 100 != 0 or year % 400 == 0) else 28, 31, 30, 31, 30, 31, 31, 30,
            31, 30, 31][month - 1]
    return day.replace(year=year, month=month, day=min(day.day, last))


def schedule(start, months):
    end = add_months(start, months)
    specials = {}
    day = start
    while day < end:
        for weekday, hour, hours, tag, prefix in SLOTS:
            if day.weekday() != weekday:
                continue
            begins = datetime.datetime(day.year, day.month, day.day, hour)
            ends = begins + datetime.timedelta(hours=hours)
            specials[f"{prefix}_{day:%Y%m%d}"] = {
                "start_time": int((begins - EPOCH).total_seconds()),
                "end_time": int((ends - EPOCH).total_seconds()),
                "tag": tag,
            }
        day += datetime.timedelta(days=1)
    return specials


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--start", default=datetime.date.today().isoformat(), help="first day (default: today)")
    parser.add_argument("--months", type=int, default=12)
    parser.add_argument("--version", type=int, default=2)
    parser.add_argument("--out", default="data/specials.json")
    args = parser.parse_args()
    try:
        start = datetime.date.fromisoformat(args.start)
    except ValueError:
        sys.exit(f"make-specials: --start takes YYYY-MM-DD, not {args.start!r}")
    if args.months < 1:
        sys.exit("make-specials: --months takes a whole number from 1 up")
    document = {"version": args.version, "specials": schedule(start, args.months)}
    with open(args.out, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=2)
        out.write("\n")
    print(f"{args.out}: {len(document['specials'])} happy hours from {start} for {args.months} months")


if __name__ == "__main__":
    main()
