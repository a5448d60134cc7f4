#!/usr/bin/env python3
"""Many tavrel-cli processes at once on one case store, and a check of what is left.

Worker threads import, add, update and delete cases and now and then reorganise, back up and
restore the store, each through its own tavrel-cli processes on one scratch data root; a killer
thread now and then kills one of the adds, imports, reorganisations, backups or restores under
way (SIGKILL). Every operation goes into a ledger with its start and end time and what the tool
reported. When the time is up the store is opened once more, as the next start of the program
would, and the checker works out from the ledger which names must be in the store, which must not
and which may be either (those of a killed operation may be either), and compares that with the
database file and the comment files; no scratch file, journal or half-made backup may be left.
Exit status 0 when nothing is wrong, 1 on any fault.

usage: store_stress.py TAVREL_CLI [--seconds N] [--keep]
"""

import argparse
import collections
import signal
import itertools
import json
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import traceback

# A process that takes this long is stuck rather than slow.
HUNG_SECONDS = 120
EXAMPLES = 5
# The operations the killer may stop halfway; the exit status of one it stopped.
KILLABLE = ("add", "import", "reorganise", "backup", "restore")
KILLED = -signal.SIGKILL


class Ledger:
    """Every operation with its interval and result, shared by the workers."""

    def __init__(self):
        self.lock = threading.Lock()
        self.entries = []

    def record(self, entry):
        with self.lock:
            self.entries.append(entry)
        return entry

    def backups(self, before):
        """The backups that had finished, successfully, before the time `before`, and been read."""
        with self.lock:
            return [e for e in self.entries
                    if e["kind"] == "backup" and "contents" in e and e["end"] < before]


class Store:
    """The scratch data root and the names the workers may still pick for updates and deletes."""

    def __init__(self, cli, scratch, deadline):
        self.cli = cli
        self.scratch = scratch
        self.root = os.path.join(scratch, "home")
        self.deadline = deadline
        self.ledger = Ledger()
        self.lock = threading.Lock()
        self.counter = itertools.count(1)
        self.live = []  # names reported added and not picked for a delete yet
        self.random = random.Random()
        self.env = dict(os.environ, TAVREL_HOME=self.root)
        self.running_processes = {}  # pid: kind, of the processes under way

    def running(self):
        return time.monotonic() < self.deadline

    def new_name(self):
        with self.lock:
            return "N%07d" % next(self.counter)

    def added(self, names):
        with self.lock:
            self.live.extend(names)

    def pick(self, remove):
        with self.lock:
            if not self.live:
                return None
            index = self.random.randrange(len(self.live))
            name = self.live[index]
            if remove:
                self.live[index] = self.live[-1]
                self.live.pop()
            return name

    def run(self, kind, words, **details):
        """Runs `tavrel-cli WORDS --json` and puts it in the ledger."""
        start = time.monotonic()
        process = subprocess.Popen([self.cli] + words + ["--json"], env=self.env, text=True,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        with self.lock:
            self.running_processes[process.pid] = kind
        try:
            out, err = process.communicate(timeout=HUNG_SECONDS)
            status = process.returncode
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            status, out, err = None, "", "hung for %d s" % HUNG_SECONDS
        finally:
            with self.lock:
                del self.running_processes[process.pid]
        entry = dict(kind=kind, words=words, start=start, end=time.monotonic(),
                     status=status, out=out, err=err, **details)
        try:
            entry["document"] = json.loads(out) if out.strip() else {}
        except ValueError:
            entry["document"] = {}
        return self.ledger.record(entry)

    def pause(self, low, high):
        time.sleep(min(self.random.uniform(low, high), max(0, self.deadline - time.monotonic())))

    def look_up(self, name):
        """The ids of the cases named `name`, or None when the search failed."""
        entry = self.run("search", ["db", "search", "--name", name, "--whole-name"])
        return entry["document"].get("ids") if entry["status"] == 0 else None


def birth_date(rng):
    return (rng.randint(1930, 2020), rng.randint(1, 12), rng.randint(1, 28),
            rng.randint(0, 23), rng.randint(0, 59))


def import_cases(store, path, count):
    """Imports a new birthday file of `count` cases with names no other case has."""
    rng = store.random
    names = [store.new_name() for _ in range(count)]
    with open(path, "w", encoding="utf-8") as file:
        for name in names:
            sex = rng.choice("男女")
            file.write("%s %s %d-%d-%d-%d:%02d\n" % ((name, sex) + birth_date(rng)))
    entry = store.run("import", ["db", "import-birthdays", path], names=names)
    if entry["status"] == 0:
        store.added(names)


def importer(store, number):
    folder = os.path.join(store.scratch, "imports")
    for turn in itertools.count():
        if not store.running():
            return
        # The file name is the category.
        path = os.path.join(folder, "Imp%d.txt" % (number * 100000 + turn))
        import_cases(store, path, store.random.randint(200, 400))
        store.pause(0.5, 2)


def adder(store, number):
    rng = store.random
    while store.running():
        name = store.new_name()
        date = "%d-%02d-%02d %02d:%02d" % birth_date(rng)
        entry = store.run("add", ["db", "add", "--name", name, "--date", date,
                                  "--comment", "added " + name], names=[name])
        if entry["status"] == 0:
            store.added([name])


def updater(store, number):
    rng = store.random
    while store.running():
        name = store.pick(remove=False)
        ids = store.look_up(name) if name else None
        if not ids:
            store.pause(0.1, 0.3)
            continue
        change = (["--comment", "changed %d" % rng.randrange(10**6)] if rng.random() < 0.5
                  else ["--category", rng.choice(["UpdA", "UpdB"])])
        store.run("update", ["db", "update", str(ids[0])] + change, names=[name])


def deleter(store, number):
    while store.running():
        name = store.pick(remove=True)
        ids = store.look_up(name) if name else None
        if not ids:
            store.pause(0.1, 0.3)
            continue
        # The name guards against an id that a reorganise has since given to another case.
        store.run("delete", ["db", "delete", str(ids[0]), "--name", name], names=[name])


def reorganiser(store, number):
    store.pause(6, 10)
    while store.running():
        store.run("reorganise", ["db", "reorganise"])
        store.pause(12, 20)


def read_cases(database_path):
    """The rows (id, name, remarkFile) of a case database and its integrity check."""
    database = sqlite3.connect("file:%s?mode=ro" % database_path, uri=True)
    try:
        check = database.execute("pragma integrity_check").fetchall()
        rows = database.execute("select id, name, remarkFile from case_data").fetchall()
    finally:
        database.close()
    return rows, [line for (line,) in check]


def backup_contents(folder):
    """The names in a backup (None when it cannot be read), and what is wrong with it."""
    try:
        rows, check = read_cases(os.path.join(folder, "tavrel.db"))
    except sqlite3.DatabaseError as error:
        return None, ["unreadable: %s" % error]
    problems = [] if check == ["ok"] else ["integrity_check: %s" % check[:3]]
    comments = os.path.join(folder, "tavrel_f")
    for _, name, remark in rows:
        if not os.path.exists(os.path.join(comments, "%s.rtf" % remark)):
            problems.append("%s without its comment file %s.rtf" % (name, remark))
    return {name for _, name, _ in rows}, problems


def backer(store, number):
    folder = os.path.join(store.scratch, "backups")
    os.makedirs(folder, exist_ok=True)
    store.pause(3, 5)
    while store.running():
        entry = store.run("backup", ["db", "backup", folder])
        if entry["status"] == 0:
            names, problems = backup_contents(entry["document"]["folder"])
            with store.ledger.lock:
                entry["problems"] = problems
                if names is not None:
                    entry["contents"] = names
        store.pause(10, 15)


def restorer(store, number):
    store.pause(12, 16)
    while store.running():
        backups = store.ledger.backups(time.monotonic())
        if backups:
            backup = store.random.choice(backups)
            store.run("restore", ["db", "restore", backup["document"]["folder"]],
                      contents=backup["contents"])
        store.pause(15, 25)


def killer(store, number):
    """Now and then kills an operation of a kind picked at random, as kill -9 would, when one of
    that kind is under way: rare kinds are hit as often as frequent ones, and most of every kind
    still finish."""
    store.pause(4, 6)
    while store.running():
        kind = store.random.choice(KILLABLE)
        with store.lock:
            victims = [pid for pid, running in store.running_processes.items() if running == kind]
        if victims:
            try:
                os.kill(store.random.choice(victims), signal.SIGKILL)
            except ProcessLookupError:
                pass
        store.pause(2, 5)


# How many threads of each kind run.
WORKERS = [(importer, 2), (adder, 2), (updater, 1), (deleter, 2), (reorganiser, 1),
           (backer, 1), (restorer, 1), (killer, 1)]


def presence_events(entries):
    """Per name, the (start, end, present) of each reported success that decides its presence, or
    of a killed add or import, which may have decided it either way (present None); and the
    restores, which decide every name's, a killed one either way."""
    events = collections.defaultdict(list)
    restores = []
    for entry in entries:
        killed = entry["status"] == KILLED
        if entry["status"] != 0 and not killed:
            continue
        if entry["kind"] in ("add", "import"):
            for name in entry["names"]:
                events[name].append((entry["start"], entry["end"], None if killed else True))
        elif entry["kind"] == "delete":
            events[entry["names"][0]].append((entry["start"], entry["end"], False))
        elif entry["kind"] == "restore":
            restores.append(entry)
    return events, restores


def expected_presence(events):
    """True or False when the last events agree, None when either answer is right. An event is
    followed for certain by one that started after it ended; the last are those that are not."""
    if not events:
        return False
    answers = {present for start, end, present in events
               if not any(other_start > end for other_start, _, _ in events)}
    return answers.pop() if len(answers) == 1 else None


def restore_decides(restore, name):
    """What a restore says of a name's presence: None when it was killed halfway."""
    return None if restore["status"] == KILLED else name in restore["contents"]


def comment_files(root):
    """The base names of the comment files in the store."""
    folder = os.path.join(root, "tavrel_f")
    if not os.path.isdir(folder):
        return set()
    return {name[:-4] for name in os.listdir(folder) if name.endswith(".rtf")}


def check_operations(entries, faults):
    """Processes that crashed, hung or failed without saying why; imports and backups that
    succeeded without doing all they should."""
    for entry in entries:
        words = " ".join(entry["words"])
        if entry["status"] is None:
            faults["hung"].append(words)
        elif entry["status"] == KILLED and entry["kind"] in KILLABLE:
            continue
        elif entry["status"] not in (0, 1):
            faults["exit status %d" % entry["status"]].append(
                "%s: %s" % (words, entry["err"].strip()[-300:]))
        elif entry["status"] == 1 and not failure_message(entry):
            faults["failed without a message"].append(words)
        elif entry["kind"] == "import" and entry["status"] == 0 and \
                entry["document"].get("count") != len(entry["names"]):
            faults["import reported fewer cases than its lines"].append(entry["out"].strip())
        for problem in entry.get("problems", []):
            faults["backup not whole"].append(
                "%s: %s" % (os.path.basename(entry["document"]["folder"].rstrip("/")), problem))


def check_store(rows, integrity, files, faults):
    """The database on its own and its comment files."""
    if integrity != ["ok"]:
        faults["integrity_check not ok"].extend(integrity[:EXAMPLES])
    for case_id, count in collections.Counter(row[0] for row in rows).items():
        if count > 1:
            faults["duplicate id"].append("id %d %d times" % (case_id, count))
    for name, count in collections.Counter(row[1] for row in rows).items():
        if count > 1:
            faults["duplicate name"].append("%s %d times" % (name, count))
    for case_id, name, remark in rows:
        if remark not in files:
            faults["case without its comment file"].append(
                "%d %s (%s.rtf)" % (case_id, name, remark))
    for orphan in sorted(files - {row[2] for row in rows}):
        faults["orphan comment file"].append(orphan + ".rtf")


def check_presence(entries, present, faults):
    """Every name against what the ledger says of it."""
    events, restores = presence_events(entries)
    attempted = set().union(*(e["names"] for e in entries if e["kind"] in ("add", "import")))
    for name in attempted | present:
        timeline = events[name] + [(r["start"], r["end"], restore_decides(r, name))
                                   for r in restores]
        expected = expected_presence(timeline)
        if name in present and not events[name]:
            faults["present but never reported added"].append(name)
        elif expected is True and name not in present:
            faults["missing though expected present"].append(describe(name, timeline))
        elif expected is False and name in present:
            faults["present though expected absent"].append(describe(name, timeline))


def check_leftovers(store, faults):
    """What killed runs left that the last opening of the store did not take away: scratch files
    and folders, journals, pending comment files, backup folders that are not whole."""
    for folder in (store.root, os.path.join(store.scratch, "backups")):
        for parent, folders, files in os.walk(folder):
            for name in folders + files:
                if name.startswith(".tavrel") or name.endswith(".pending"):
                    faults["left behind"].append(os.path.join(parent, name))
    backups = os.path.join(store.scratch, "backups")
    for name in os.listdir(backups) if os.path.isdir(backups) else []:
        if name.startswith("Tavrel_"):
            _, problems = backup_contents(os.path.join(backups, name))
            for problem in problems:
                faults["backup not whole"].append("%s: %s" % (name, problem))


def check(store):
    """The faults found, by kind, each with its examples, and the number of cases left."""
    faults = collections.defaultdict(list)
    check_operations(store.ledger.entries, faults)
    # What a killed run left halfway is put right by the next opening of the store.
    opened = store.run("info", ["db", "info"])
    if opened["status"] != 0:
        faults["store does not open"].append(failure_message(opened))
    check_leftovers(store, faults)
    try:
        rows, integrity = read_cases(os.path.join(store.root, "dat", "tavrel.db"))
    except sqlite3.DatabaseError as error:
        faults["store unreadable"].append(str(error))
        return faults, 0
    check_store(rows, integrity, comment_files(store.root), faults)
    check_presence(store.ledger.entries, {row[1] for row in rows}, faults)
    return faults, len(rows)


def describe(name, timeline):
    return "%s: %s" % (name, ", ".join("%s %.2f-%.2f" % ("+" if present else "-", start, end)
                                       for start, end, present in sorted(timeline)))


def failure_message(entry):
    return (entry["document"].get("error") or entry["err"] or entry["out"]).strip()


def message_kind(entry, scratch):
    """The last line of a failure's message, its paths and numbers left out so that like failures
    count together."""
    if entry["status"] == KILLED:
        return "killed (SIGKILL)"
    lines = failure_message(entry).replace(scratch, "…").splitlines()
    return re.sub(r"\d+", "#", lines[-1]) if lines else "(no message)"


def summary(store, faults, cases, started):
    outcomes = collections.Counter()
    messages = collections.Counter()
    for entry in store.ledger.entries:
        outcomes[(entry["kind"], "ok" if entry["status"] == 0 else "failed")] += 1
        if entry["status"] != 0:
            messages[(entry["kind"], message_kind(entry, store.scratch))] += 1
    lines = ["store stress: %d operations in %.0f s, %d cases left"
             % (len(store.ledger.entries), time.monotonic() - started, cases)]
    for kind in sorted({kind for kind, _ in outcomes}):
        lines.append("  %-10s %6d ok %6d failed" % (kind, outcomes[(kind, "ok")],
                                                    outcomes[(kind, "failed")]))
    if messages:
        lines.append("failure messages:")
        for (kind, message), count in messages.most_common():
            lines.append("  %6d  %-10s %s" % (count, kind, message))
    for fault, examples in sorted(faults.items()):
        lines.append("FAULT %s: %d" % (fault, len(examples)))
        lines.extend("    " + example for example in examples[:EXAMPLES])
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("cli", help="the tavrel-cli program")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--keep", action="store_true",
                        help="keep the scratch folder (the store, backups, imports, ledger)")
    args = parser.parse_args()

    scratch = tempfile.mkdtemp(prefix="tavrel-stress-")
    print("store stress: %s, %.0f s" % (scratch, args.seconds), flush=True)
    started = time.monotonic()
    store = Store(os.path.abspath(args.cli), scratch, started + args.seconds)
    os.makedirs(store.root)
    os.makedirs(os.path.join(scratch, "imports"))
    # Reorganise refuses a store of fewer than 500 cases.
    import_cases(store, os.path.join(scratch, "imports", "Seed.txt"), 600)
    # A fault of this script must not pass for a quiet run.
    crashes = []
    threading.excepthook = lambda hook: crashes.append(
        "".join(traceback.format_exception(hook.exc_type, hook.exc_value, hook.exc_traceback)))
    threads = [threading.Thread(target=work, args=(store, number), name=work.__name__)
               for work, count in WORKERS for number in range(count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()

    faults, cases = check(store)
    if crashes:
        faults["worker stopped by an exception"] = crashes
    print(summary(store, faults, cases, started))
    if args.keep:
        with open(os.path.join(scratch, "ledger.jsonl"), "w", encoding="utf-8") as file:
            for entry in store.ledger.entries:
                entry = dict(entry, contents=sorted(entry.get("contents", [])))
                file.write(json.dumps(entry, ensure_ascii=False) + "\n")
        print("store stress: kept " + scratch)
    else:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
