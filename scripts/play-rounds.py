#!/usr/bin/env python3
"""Plays N rounds of the game through its headless driver (a chip on Banker, DEAL; popups and
ads closed as they come) and prints the game's peak resident memory (VmHWM) before it quits.

    scripts/play-rounds.py build/rel/apps/baccarat/baccarat 100 [-v]
"""
import json
import subprocess
import sys
import tempfile


def main():
    game = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    data = tempfile.mkdtemp(prefix="baccarat-rounds-")
    proc = subprocess.Popen([game, "--headless", "--data-dir", data, "--seed", "20240301",
                             "--utc", "2024-03-01T12:00:00Z"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(line):
        proc.stdin.write(line + "\n")
        proc.stdin.flush()
        return json.loads(proc.stdout.readline())

    def state():
        return send("state")["state"]

    def until(done, seconds, step=0.25):
        waited = 0.0
        s = state()
        while not done(s) and waited < seconds:
            send("advance %g" % step)
            waited += step
            s = state()
        return s

    until(lambda s: s["scene"] == "Game", 15)
    s = until(lambda s: s["ad"] is not None, 3)
    if s["ad"] is not None:
        send("tap AdClose")
    s = until(lambda s: s["tutorial"] or not s["locked"], 10)
    if s["tutorial"]:
        for _ in range(4):
            send("tap TutorialNext")
            send("advance 0.4")
    played = 0
    while played < rounds:
        s = until(lambda s: not s["betting_disabled"] and not s["locked"] and s["ad"] is None and not s["window"], 20)
        if s["window"]:
            print("window", s["window"], file=sys.stderr) if "-v" in sys.argv else None
            # A popup (level up, big win): its button closes it.
            for suffix in ("Collect", "Close"):
                if send('tap "%s%s"' % (s["window"], suffix))["ok"]:
                    break
            send("advance 1")
            continue
        before = s["game_no"]
        send("drag RackChip0 SpotBanker")
        send("advance 0.3")
        send("tap DealButton")
        send("advance 0.2")
        s = state()
        if s["ad"] is not None:
            send("tap AdClose")
        s = until(lambda s: s["game_no"] > before, 3, 0.1)
        if s["game_no"] <= before:
            print("round did not start:", json.dumps(s)[:400], file=sys.stderr)
            break
        until(lambda s: not s["betting_disabled"], 20)
        played += 1
        print("round", played, s["game_no"], s["credits"], file=sys.stderr) if "-v" in sys.argv else None
    s = state()
    with open("/proc/%d/status" % proc.pid) as f:
        status = dict(line.split(":", 1) for line in f if ":" in line)
    peak = status.get("VmHWM", "?").strip()
    print(json.dumps({"peak_rss": peak, "rounds": played, "game_no": s["game_no"], "credits": s["credits"], "level": s["level"]}))
    send("quit")
    proc.wait()


if __name__ == "__main__":
    main()
