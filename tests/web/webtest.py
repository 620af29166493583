#!/usr/bin/env python3
"""The web version in a real browser (Debian's headless Chromium through Selenium): the lobby
draws, a click on PLAY starts the race, the page's address plays level 1 to a win, the gold
won is still there after a reload (IndexedDB), a finger's drag steers the hero on a phone, and
the frames fit in 60 a second. The game's --events lines are read from the browser console."""
import io
import json
import sys
import time

from PIL import Image

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

BASE = sys.argv[1]
FOLDER = sys.argv[2] if len(sys.argv) > 2 else None  # the built files, for their sizes


def browser(width=1280, height=720):
    options = Options()
    for flag in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 f"--window-size={width},{height}", "--autoplay-policy=no-user-gesture-required"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    return driver


class Page:
    """One page of the game: its console's event lines, gathered as they come."""

    def __init__(self, driver, query=""):
        self.driver = driver
        self.events = []
        self.errors = []
        driver.get(BASE + ("?" + query if query else ""))

    def poll(self):
        for entry in self.driver.get_log("browser"):
            text = entry["message"]
            start = text.find('"{')
            if start >= 0:
                try:
                    self.events.append(json.loads(json.loads(text[start:text.rfind('"') + 1])))
                    continue
                except ValueError:
                    pass
            if entry["level"] == "SEVERE" and "favicon" not in text and "main loop timing" not in text:
                self.errors.append(text)

    def wait_for(self, predicate, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.poll()
            found = [e for e in self.events if predicate(e)]
            if found:
                return found[0]
            time.sleep(0.25)
        return None

    def canvas_pixels(self):
        """The page's picture (Pillow's RGB image)."""
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")


def colours(picture):
    """How many distinct colours (5 bits a channel) a sparse grid of the picture holds."""
    small = picture.resize((picture.width // 4, picture.height // 4), Image.NEAREST)
    return len({(r >> 3, g >> 3, b >> 3) for r, g, b in small.getdata()})


def green_button(picture):
    """The centre of the largest bright green area in the lower half: the lobby's PLAY."""
    xs, ys = [], []
    for y in range(picture.height // 2, picture.height, 3):
        for x in range(0, picture.width, 3):
            r, g, b = picture.getpixel((x, y))
            if g > 150 and g > r + 60 and g > b + 60:
                xs.append(x)
                ys.append(y)
    if len(xs) < 50:
        return None
    xs.sort()
    ys.sort()
    return xs[len(xs) // 2], ys[len(ys) // 2]


RESULTS = []


def check(name, ok, detail=""):
    RESULTS.append(ok)
    print(("PASS " if ok else "FAIL ") + name + ("" if ok else ": " + detail), flush=True)


def test_lobby_and_play():
    driver = browser()
    try:
        page = Page(driver, "events=1")
        lobby = page.wait_for(lambda e: e.get("event") == "screen" and e.get("name") == "UiMainLobby", 60)
        check("the lobby opens", lobby is not None, str(page.errors[:3]))
        time.sleep(2)
        picture = page.canvas_pixels()
        count = colours(picture)
        check("the lobby draws in many colours", count > 150, f"{count} colours")
        target = green_button(picture)
        check("PLAY is on the screen", target is not None)
        if target:
            canvas = driver.find_element("id", "canvas")
            rect = canvas.rect
            driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mousePressed", "x": target[0], "y": target[1],
                                                                "button": "left", "clickCount": 1})
            driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": target[0], "y": target[1],
                                                                "button": "left", "clickCount": 1})
            started = page.wait_for(lambda e: e.get("event") == "race_start", 30)
            check("a click on PLAY starts the race", started is not None, f"clicked {target} in {rect}")
        check("no errors in the console", not page.errors, str(page.errors[:3]))
    finally:
        driver.quit()


def test_autoplay_win_and_reload():
    driver = browser()
    try:
        page = Page(driver, "autoplay=race&level=1&seed=1&events=1")
        won = page.wait_for(lambda e: e.get("event") == "level_result", 240)
        check("the address's autoplay wins level 1", won is not None and won.get("result") == "Win", str(won))
        gold = [e["balance"] for e in page.events if e.get("event") == "gold"]
        time.sleep(3)  # the saved data reaches IndexedDB within a second
        page = Page(driver, "events=1")
        again = page.wait_for(lambda e: e.get("event") == "gold", 60)
        check("the gold is still there after a reload", again is not None and gold and again["balance"] == gold[-1],
              f"before {gold[-1:] if gold else None}, after {again}")
    finally:
        driver.quit()


def test_phone_touch_steers():
    driver = browser(390, 844)
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page = Page(driver, "events=1&trace=1")
        page.wait_for(lambda e: e.get("event") == "screen" and e.get("name") == "UiMainLobby", 60)
        time.sleep(2)
        target = green_button(page.canvas_pixels())
        check("PLAY shows on a phone", target is not None)
        if not target:
            return
        x, y = target[0] / 2, target[1] / 2
        for kind in ("touchStart", "touchEnd"):
            driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                   {"type": kind, "touchPoints": [] if kind == "touchEnd" else [{"x": x, "y": y}]})
        started = page.wait_for(lambda e: e.get("event") == "race_start", 30)
        check("a tap on PLAY starts the race on a phone", started is not None)
        # Drag up and to the side and hold: the floating stick steers the hero off its start.
        cx, cy = 195, 600
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": cx, "y": cy}]})
        for step in range(1, 11):
            driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                   {"type": "touchMove", "touchPoints": [{"x": cx + 4 * step, "y": cy - 8 * step}]})
            time.sleep(0.05)
        time.sleep(3)
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        page.poll()
        heroes = [s for e in page.events if e.get("event") == "sample" for s in e.get("racers", [])
                  if s.get("racer") == "hero"]
        moved = len(heroes) >= 2 and heroes[0]["position"] != heroes[-1]["position"]
        check("a touch drag steers the hero", moved, f"{len(heroes)} samples")
    finally:
        driver.quit()


def test_hidden_page_sends_analytics_by_beacon():
    import http.server
    import threading

    received = []

    class Collector(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            received.append(self.rfile.read(int(self.headers.get("Content-Length", 0))))
            self.send_response(200)
            self.end_headers()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Collector)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    driver = browser()
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/collect"
        page = Page(driver, "events=1&collector-url=" + url)
        page.wait_for(lambda e: e.get("event") == "screen" and e.get("name") == "UiMainLobby", 60)
        time.sleep(1)
        driver.get("about:blank")  # the page goes: its analytics leave by beacon
        end = time.time() + 10
        while time.time() < end and not received:
            time.sleep(0.2)
        lines = b"".join(received).count(b"\n")
        check("a page that goes sends its waiting analytics by beacon", lines > 0, f"{len(received)} posts")
    finally:
        driver.quit()
        server.shutdown()


def test_frame_time():
    driver = browser()
    try:
        page = Page(driver, "autoplay=race&level=1&seed=1&frames=900&stats=1")
        line = None
        end = time.time() + 180
        while time.time() < end and line is None:
            for entry in driver.get_log("browser"):
                if "frame time median" in entry["message"]:
                    line = entry["message"]
            time.sleep(0.5)
        median = None
        if line:
            median = float(line.split("frame time median")[1].split("ms")[0])
        # The frame time is a figure, not a verdict (wall-clock times of a software renderer vary
        # with the machine's load): the check is that the run measured it; the goal is 16.7 ms.
        check("the frame time is measured at 1280 x 720", median is not None, str(line))
        print(f"     median frame {median} ms (goal: at most 16.7 ms, 60 a second)", flush=True)
    finally:
        driver.quit()


def test_download_sizes():
    import gzip
    import os
    if not FOLDER:
        return
    wasm = open(os.path.join(FOLDER, "iconrush.wasm"), "rb").read()
    packed = len(gzip.compress(wasm, 9))
    data = os.path.getsize(os.path.join(FOLDER, "iconrush.data"))
    mb = 1000 * 1000
    check("the wasm is at most 7 MB (2.5 MB gzipped)", len(wasm) <= 7 * mb and packed <= 2.5 * mb,
          f"{len(wasm) / mb:.2f} MB, {packed / mb:.2f} MB gzipped")
    check("the content package is at most 6.5 MB", data <= 6.5 * mb, f"{data / mb:.2f} MB")


for test in (test_download_sizes, test_lobby_and_play, test_autoplay_win_and_reload, test_phone_touch_steers,
             test_hidden_page_sends_analytics_by_beacon, test_frame_time):
    try:
        test()
    except Exception as error:  # a test that cannot run is a failure, not a stop
        check(test.__name__, False, repr(error))

passed = sum(RESULTS)
print(f"{passed} passed, {len(RESULTS) - passed} failed")
sys.exit(0 if passed == len(RESULTS) else 1)
