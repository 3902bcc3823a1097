#!/usr/bin/env python3
"""The whole design printed as a designer prints it: through a system print queue, not into a PDF file.

  cups_print.py CALORA SCRIPTS WORK

Makes sure the CUPS scheduler runs (it starts cupsd when it does not and this runs as root, as on a fresh CI
machine), sets up the queue CaloraPDF on the cups-pdf backend (a printer that writes PDF files), walks the small
house of SCRIPTS/house_small.calora with the program CALORA in the folder WORK, prints it once into a PDF file and
once through the queue (the script command printer-queue), waits for the queue's PDF and reads it back:

  - it is on the queue's default paper (A4 or Letter);
  - every page carries its foot, "Prepared For: ...  Printed ...  Page N of M", numbered through;
  - every word lies on its page, and the pages hold the same words as the PDF printed directly (on Letter): the
    reports, the room loads and the load chart came through whole on the other paper.

Exits 77 (skipped) saying why when CUPS or cups-pdf is not installed, or the scheduler is not running and can't be
started. Every wait is bounded. Standard library only.
"""

import collections
import glob
import os
import pwd
import re
import shutil
import subprocess
import sys
import time

QUEUE = "CaloraPDF"
SKIPPED = 77
# Points of the papers a queue may default to: both fit the reports.
PAPERS = {"A4": (595, 842), "Letter": (612, 792), "Legal": (612, 1008)}


def skip(why):
    print("SKIP: " + why)
    sys.exit(SKIPPED)


def run(cmd, timeout=60, check=False):
    try:
        r = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise SystemExit("FAIL: %s did not finish within %d s" % (" ".join(cmd), timeout))
    if check and r.returncode != 0:
        raise SystemExit("FAIL: %s exited %d: %s" % (" ".join(cmd), r.returncode, (r.stderr or r.stdout).strip()))
    return r


def scheduler_running():
    return "scheduler is running" in run(["lpstat", "-r"], timeout=20).stdout


def ensure_scheduler():
    if scheduler_running():
        return
    if os.geteuid() != 0:
        skip("the CUPS scheduler is not running, and only root can start it (run as root, or start cupsd)")
    # cupsd puts itself in the background once it listens.
    r = run(["cupsd"], timeout=30)
    deadline = time.time() + 30
    while time.time() < deadline:
        if scheduler_running():
            return
        time.sleep(0.5)
    skip("cupsd was started but the scheduler did not answer within 30 s (%s)" % (r.stderr.strip() or "no message"))


def cups_pdf_driver():
    models = run(["lpinfo", "-m"], timeout=120).stdout.splitlines()
    found = [l.split()[0] for l in models if "CUPS-PDF" in l]
    if not found:
        skip("lpinfo -m lists no CUPS-PDF driver (printer-driver-cups-pdf)")
    plain = [m for m in found if "noopt" in m]
    return (plain or found)[0]


def default_paper():
    for line in run(["lpoptions", "-p", QUEUE, "-l"], timeout=20, check=True).stdout.splitlines():
        if line.startswith("PageSize"):
            for choice in line.split(":", 1)[1].split():
                if choice.startswith("*"):
                    return choice[1:]
    raise SystemExit("FAIL: the queue %s has no default page size" % QUEUE)


def output_folders():
    """Where cups-pdf writes a job of this user: its Out setting, and the anonymous folder."""
    home = pwd.getpwuid(os.geteuid()).pw_dir
    user = pwd.getpwuid(os.geteuid()).pw_name
    out, anon = "${HOME}/PDF", "/var/spool/cups-pdf/ANONYMOUS"
    try:
        with open("/etc/cups/cups-pdf.conf") as f:
            for line in f:
                m = re.match(r"^\s*(Out|AnonDirName)\s+(\S.*?)\s*$", line)
                if m and m.group(1) == "Out":
                    out = m.group(2)
                elif m:
                    anon = m.group(2)
    except OSError:
        pass
    return [out.replace("${HOME}", home).replace("${USER}", user), anon]


def text(pdf, *options):
    return run(["pdftotext"] + list(options) + [pdf, "-"], timeout=60, check=True).stdout


def walk(scripts, marker):
    """The small house up to its first print, under a Prepared For name of this run, then printed on the queue."""
    with open(os.path.join(scripts, "house_small.calora")) as f:
        lines = f.read().splitlines()
    end = lines.index("expect file ${HOME}/small_before.pdf exists")
    out = []
    for line in lines[:end + 1]:
        if line.startswith("type frmSiteInfo.txtForName "):
            line = 'type frmSiteInfo.txtForName "%s"' % marker
        out.append(line)
    # The walk's save has said already that the rooms' openings are not the envelope's: the print says nothing.
    out += ["# The same design through the system queue, as a designer prints it",
            "printer-queue " + QUEUE, "menu mnuFilePrint", "expect no-message", "expect error none"]
    return "\n".join(out) + "\n"


def wait_for_output(folders, since, marker, timeout=120):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for folder in folders:
            for pdf in glob.glob(os.path.join(folder, "*.pdf")):
                try:
                    if os.path.getmtime(pdf) < since or os.path.getsize(pdf) == 0:
                        continue
                    if marker in text(pdf, "-raw"):
                        return pdf
                except (OSError, SystemExit):
                    continue  # still being written
        time.sleep(1)
    jobs = run(["lpstat", "-l", "-o", QUEUE], timeout=20).stdout
    state = run(["lpstat", "-l", "-p", QUEUE], timeout=20).stdout
    log = ""
    if os.path.exists("/var/log/cups/error_log"):
        with open("/var/log/cups/error_log", errors="replace") as f:
            log = "".join(f.readlines()[-15:])
    raise SystemExit("FAIL: no PDF of this run came out of %s within %d s in %s\njobs:\n%s\nqueue:\n%s\nlog:\n%s"
                     % (QUEUE, timeout, folders, jobs, state, log))


def words(raw):
    """The words of a document without its page feet (numbered for the paper they are on)."""
    kept = [l for l in raw.splitlines() if not l.strip().startswith("Prepared For:")]
    return collections.Counter(" ".join(kept).split())


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    calora, scripts, work = sys.argv[1:]
    for tool in ("cupsd", "lpadmin", "lpstat", "lpinfo", "lpoptions"):
        if not shutil.which(tool):
            skip("%s is not installed (package cups)" % tool)
    for tool in ("pdftotext", "pdfinfo"):
        if not shutil.which(tool):
            skip("%s is not installed (package poppler-utils)" % tool)
    if not os.path.exists("/usr/lib/cups/backend/cups-pdf"):
        skip("the cups-pdf backend is not installed (package printer-driver-cups-pdf)")
    ensure_scheduler()
    # cups-pdf turns the job into PDF again; rendered by pdftocairo its text stays text (the Ghostscript default
    # sets it as pictures of letters, which read back as nothing). A queue set up before keeps its paper.
    renderer = ["-o", "pdftops-renderer-default=pdftocairo"]
    if "cups-pdf:/" in run(["lpstat", "-v", QUEUE], timeout=20).stdout:
        run(["lpadmin", "-p", QUEUE, "-E"] + renderer, timeout=60, check=True)
    else:
        run(["lpadmin", "-p", QUEUE, "-v", "cups-pdf:/", "-E", "-m", cups_pdf_driver()] + renderer, timeout=60,
            check=True)
    paper = default_paper()
    if paper not in PAPERS:
        raise SystemExit("FAIL: the queue's default paper %s is neither A4 nor Letter" % paper)

    if os.path.isdir(work):
        shutil.rmtree(work)
    os.makedirs(work)
    marker = "Queue house %d" % os.getpid()
    script = os.path.join(work, "queue_walk.calora")
    with open(script, "w") as f:
        f.write(walk(scripts, marker))
    since = time.time() - 2
    r = run([calora, "--script", script, "--home", work], timeout=240)
    print(r.stdout[-2000:])
    if r.returncode != 0:
        raise SystemExit("FAIL: the walk failed (exit %d)" % r.returncode)
    direct = os.path.join(work, "small_before.pdf")
    found = wait_for_output(output_folders(), since, marker)
    print("printed through %s: %s (%s)" % (QUEUE, found, paper))
    # Taken out of the shared folder at once: another run printing the same title would write over it there.
    printed = os.path.join(work, "queue.pdf")
    shutil.move(found, printed)
    failures = check(printed, direct, marker, paper)
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


def check(printed, direct, marker, paper):
    failures = []
    info = run(["pdfinfo", printed], timeout=30, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    want = PAPERS[paper]
    if abs(float(size.group(1)) - want[0]) > 2 or abs(float(size.group(2)) - want[1]) > 2:
        failures.append("printed on %s x %s pt, not on the queue's %s" % (size.group(1), size.group(2), paper))

    layout = text(printed, "-layout")
    sheets = [p for p in layout.split("\f") if p.strip()]
    if len(sheets) != pages:
        failures.append("%d pages hold text, of %d" % (len(sheets), pages))
    for k, page in enumerate(sheets, 1):
        foot = [l for l in page.splitlines() if l.strip()][-1].strip()
        pattern = r"^Prepared For: %s\s+Printed \w+ \d{1,2}, \d{4}\s+Page %d of %d$" % (re.escape(marker), k, pages)
        if not re.match(pattern, foot):
            failures.append("page %d of %d ends %r, not with its foot" % (k, pages, foot))
    joined = re.sub(r"\s+", " ", layout)
    for title in ("Calora Design Summary", r"Calora Material and Multipl?ier Summary", "Calora Room Loads",
                  "Calora Load Chart"):
        if not re.search(title, joined):
            failures.append("the report %r is not printed" % title)

    # Every word on its page.
    box = text(printed, "-bbox")
    for n, (w, h, body) in enumerate(re.findall(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', box, re.S), 1):
        for x0, y0, x1, y1, word in re.findall(
                r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>', body):
            if float(x0) < -0.5 or float(y0) < -0.5 or float(x1) > float(w) + 0.5 or float(y1) > float(h) + 0.5:
                failures.append("page %d: %r lies off the page (%s,%s - %s,%s)" % (n, word, x0, y0, x1, y1))

    # The same words as the design printed directly, whatever the paper.
    if not os.path.exists(direct):
        failures.append("the walk printed no PDF of its own to compare with")
    else:
        got, want_words = words(text(printed, "-raw")), words(text(direct, "-raw"))
        missing, extra = want_words - got, got - want_words
        if missing or extra:
            failures.append("the queue's pages differ from the direct print: missing %s, extra %s"
                            % (dict(list(missing.items())[:12]), dict(list(extra.items())[:12])))
    return failures


if __name__ == "__main__":
    sys.exit(main())
