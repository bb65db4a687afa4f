#!/usr/bin/env python3
"""The live pages in headless Chromium, driven over its DevTools pipe.

  live_pages.py BROWSER BASE_URL SECTION DATA_FILE NEXT_STATE

BASE_URL is the running server's root, SECTION the data file's name in its
folder, DATA_FILE its path and NEXT_STATE the path of another saved state of
it. In a phone's window (390 x 844, touch, three device pixels a CSS pixel)
and a desktop one, every board of the pairings page and every player of the
"find my board" list must be laid out and visible, the type readable and no
text wider than the phone's screen; typing part of a name must leave that
player's rows; and a page left open must reload itself within 5 seconds of a
save (the next state renamed over the data file, as the program saves).
Prints one line per check; exits 1 on a failure.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

browser, base, section, data_file, next_state = sys.argv[1:6]
failures = 0


def check(what, ok, detail=""):
    global failures
    print(("ok: " if ok else "FAIL: ") + what + ("" if ok else " (" + str(detail)[:300] + ")"))
    if not ok:
        failures += 1


class Browser:
    def __init__(self):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        self.profile = tempfile.mkdtemp(prefix="brevanto-chromium-")
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-dev-shm-usage",
                 "--remote-debugging-pipe", "--user-data-dir=" + self.profile, "about:blank"]
        if os.getuid() == 0:
            flags.insert(0, "--no-sandbox")

        def fds():
            # Through copies, in case a pipe's own number is 3 or 4; the
            # copies on 3 and 4 are inherited, the pipes themselves are not.
            read_copy, write_copy = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(read_copy, 3)
            os.dup2(write_copy, 4)

        self.proc = subprocess.Popen([browser] + flags, close_fds=False, preexec_fn=fds, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            if time.time() > deadline:
                raise TimeoutError("no answer from the browser")
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise EOFError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.time() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(method + ": " + json.dumps(answer["error"]))
                return answer.get("result", {})
            self.events.append(answer)

    def wait_event(self, method, session, timeout=60):
        deadline = time.time() + timeout
        while True:
            for i, event in enumerate(self.events):
                if event.get("method") == method and event.get("sessionId") == session:
                    del self.events[i]
                    return event
            self.events.append(self._read_message(deadline))

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        subprocess.run(["rm", "-rf", self.profile])


class Tab:
    def __init__(self, b, width, height, mobile):
        self.b = b
        target = b.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = b.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        b.call("Page.enable", session=self.session)
        b.call("Emulation.setDeviceMetricsOverride",
               {"width": width, "height": height, "deviceScaleFactor": 3 if mobile else 1, "mobile": mobile},
               session=self.session)
        if mobile:
            b.call("Emulation.setTouchEmulationEnabled", {"enabled": True}, session=self.session)

    def open(self, url):
        self.b.events.clear()
        self.b.call("Page.navigate", {"url": url}, session=self.session)
        self.b.wait_event("Page.loadEventFired", self.session)

    def js(self, expression):
        result = self.b.call("Runtime.evaluate", {"expression": expression, "returnByValue": True},
                             session=self.session)
        if "exceptionDetails" in result:
            raise RuntimeError(json.dumps(result["exceptionDetails"])[:400])
        return result["result"].get("value")


# What a window shows of a table: its rows, how many are laid out and
# visible, the distinct player names in its name cells, and the widths.
LAYOUT = """(function(nameColumns){
  var rows = document.querySelectorAll('tbody tr'), shown = 0, names = {};
  for (var i = 0; i < rows.length; i++) {
    var r = rows[i].getBoundingClientRect();
    if (r.height > 0 && r.width > 0 && getComputedStyle(rows[i]).visibility === 'visible') shown++;
    for (var c = 0; c < nameColumns.length; c++) {
      var cell = rows[i].cells[nameColumns[c]];
      if (cell && /^\\d+ /.test(cell.textContent)) names[cell.textContent] = 1;
    }
  }
  return {rows: rows.length, shown: shown, names: Object.keys(names).length,
          pageWidth: document.documentElement.scrollWidth, bodyWidth: document.body.scrollWidth,
          innerWidth: window.innerWidth, fontSize: parseFloat(getComputedStyle(document.body).fontSize),
          cellFont: parseFloat(getComputedStyle(document.querySelector('td')).fontSize)};
})(%s)"""

b = Browser()
try:
    for label, width, height, mobile in (("phone", 390, 844, True), ("desktop", 1366, 900, False)):
        tab = Tab(b, width, height, mobile)
        tab.open(base + "s/" + section + "/pairings.html")
        # The pairings: White and Black are the last three columns' ends.
        columns = tab.js("document.querySelector('thead tr').cells.length")
        pairings = tab.js(LAYOUT % json.dumps([columns - 3, columns - 1]))
        check(label + ": the layout viewport is the window's width", pairings["innerWidth"] == width, pairings)
        check(label + ": every board is on the pairings page (499)", pairings["rows"] == 499, pairings)
        check(label + ": every board is laid out and visible", pairings["shown"] == pairings["rows"], pairings)
        check(label + ": every player is on the pairings page (998)", pairings["names"] == 998, pairings)
        check(label + ": no text wider than the window", pairings["pageWidth"] <= width, pairings)
        check(label + ": readable type (16 px, no zoom needed)", pairings["fontSize"] >= 16 and
              pairings["cellFont"] >= 14, pairings)

        tab.open(base + "s/" + section + "/board.html")
        board = tab.js(LAYOUT % json.dumps([1]))
        check(label + ": every player is in find my board (998)", board["rows"] == 998 and
              board["shown"] == 998, board)
        check(label + ": find my board is no wider than the window", board["pageWidth"] <= width, board)
        found = tab.js("""(function(){var f=document.getElementById('find');f.value='p77';
            f.dispatchEvent(new Event('input'));var n=0,rows=document.querySelectorAll('tbody tr'),bad=0;
            for(var i=0;i<rows.length;i++){if(!rows[i].hidden){n++;
              if(rows[i].textContent.toLowerCase().indexOf('p77')<0)bad++;}}return {shown:n,bad:bad};})()""")
        # P77, P770..P779 and players whose opponent is one of them.
        check(label + ": typing part of a name leaves that player's rows", found["shown"] >= 11 and
              found["bad"] == 0, found)

        for page in ("standings", "crosstable", "results"):
            tab.open(base + "s/" + section + "/" + page + ".html")
            layout = tab.js(LAYOUT % "[]")
            expect = 998 if page != "results" else layout["rows"]
            check(label + ": " + page + " has every row laid out", layout["rows"] == expect and
                  layout["shown"] == layout["rows"] and layout["rows"] > 0, layout)
            check(label + ": " + page + " is no wider than the window (wide tables scroll in their box)",
                  layout["pageWidth"] <= width, layout)

    # A page left open reloads itself after a save.
    tab = Tab(b, 390, 844, True)
    tab.open(base + "s/" + section + "/pairings.html")
    before = tab.js("document.querySelector('meta[name=etag]').content")
    heading_before = tab.js("document.querySelector('h2').textContent")
    time.sleep(0.5)
    staged = data_file + ".next"
    subprocess.run(["cp", next_state, staged], check=True)
    os.rename(staged, data_file)
    saved = time.time()
    after, heading_after = before, heading_before
    while time.time() - saved < 10:
        time.sleep(0.1)
        try:
            after = tab.js("document.querySelector('meta[name=etag]') ? "
                           "document.querySelector('meta[name=etag]').content : ''")
            heading_after = tab.js("document.querySelector('h2') ? document.querySelector('h2').textContent : ''")
        except RuntimeError:
            continue  # between two documents
        if after and after != before:
            break
    took = time.time() - saved
    check("the open page updated itself after the save (%.1f s)" % took, after != before and took <= 5, after)
    check("the updated page shows the new round (%s -> %s)" % (heading_before, heading_after),
          heading_after != heading_before, heading_after)
finally:
    b.close()
sys.exit(1 if failures else 0)
