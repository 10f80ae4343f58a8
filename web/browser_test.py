#!/usr/bin/python3
"""The web build played in a real browser, as a player on a phone would: Debian's chromium,
headless, in a phone-sized window with touch, driven through chromium-driver (selenium).

    browser_test.py [--dir build/web] [--shot FILE] [--ratio R] [--visible]

1. Opens the page from 127.0.0.1 (web/serve.py on a free port) with an empty profile and
   waits for the loading scene's first frame.
2. Taps continue when the loading scene offers it; on the main menu opens the chapter list,
   goes back with the browser's back button, opens it again and taps chapter 1.
3. Reads three passages by tapping the speech box, then takes a screenshot and checks it:
   portrait, not blank, and the passage's text drawn where its label is.
4. Reloads the page (the same profile, so the same IndexedDB) and plays in again: the gems
   are the same, and chapter 1 offers to continue and continues at the saved passage. A
   second reload comes while a save may still be copying: the store must open whole.
5. Opens the page with ?dev-host: the start interstitial covers the game and stops its
   time until its X is tapped, and the native ad arrives with its picture.

Along the way: the canvas at the device pixel ratio and the game area at 9:16, also after
the phone is turned to landscape and back; the sound running after the first tap; the
chapter list closed by the browser's back button and by Escape.

Prints the download size, the first frame's time and the frame times. Exit status 0 when
every check passed, 1 otherwise (with the failing check and the browser's console).
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# A phone held upright: 412 x 915 CSS pixels at a device pixel ratio of 2.625.
PHONE = {"width": 412, "height": 915, "pixelRatio": 2.625}
# Where a player taps to read on: the middle of the speech box (reference pixels).
READ_TAP = (540, 1720)
DOWNLOAD_BUDGET = 15 * 1000 * 1000
FIRST_FRAME_BUDGET_MS = 3000


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


# ---- PNG reading (the screenshots chromium writes: 8-bit RGB or RGBA, not interlaced) ----

def read_png(data):
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "the screenshot is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    w, h, depth, colour, _, _, interlace = header
    check(depth == 8 and colour in (2, 6) and interlace == 0, "unexpected screenshot format")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def pixel(img, x, y):
    w, h, bpp, rows = img
    r = rows[y]
    return r[x * bpp], r[x * bpp + 1], r[x * bpp + 2]


# ---- the browser ------------------------------------------------------------------------

class Game:
    def __init__(self, url, profile, visible):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        opts = webdriver.ChromeOptions()
        opts.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        args = ["--no-sandbox", "--disable-dev-shm-usage", "--user-data-dir=" + profile,
                "--no-first-run", "--disable-extensions", "--disable-background-networking",
                # Headless machines have no GPU: WebGL runs on the software rasteriser.
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--window-size=%d,%d" % (PHONE["width"], PHONE["height"])]
        if not visible:
            args.append("--headless=new")
        for a in args:
            opts.add_argument(a)
        opts.add_experimental_option("mobileEmulation", {"deviceMetrics": PHONE})
        opts.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.driver = webdriver.Chrome(service=Service(driver_path), options=opts)
        self.driver.set_script_timeout(30)
        self.url = url
        self.console = []

    def quit(self):
        self.driver.quit()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def probe(self, query):
        return self.js("return window.storyProbe ? storyProbe(arguments[0]) : null", query)

    def logs(self):
        try:
            for e in self.driver.get_log("browser"):
                self.console.append(e["message"])
        except Exception:  # a driver without logs: nothing to add
            pass
        return self.console

    def wait(self, what, condition, seconds=30.0):
        """Polls condition() until it gives something true; that is returned."""
        end = time.monotonic() + seconds
        last = None
        while time.monotonic() < end:
            try:
                last = condition()
            except Failure:
                raise
            except Exception as e:  # the page is between two states (a reload)
                last = e
            if last and not isinstance(last, Exception):
                return last
            time.sleep(0.05)
        raise Failure("timed out waiting for %s (last: %s)" % (what, str(last)[:300]))

    # -- taps: real pointer input through the browser, touch by default --
    def tap_css(self, x, y, touch=True):
        from selenium.webdriver.common.actions import interaction
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.pointer_input import PointerInput

        kind = interaction.POINTER_TOUCH if touch else interaction.POINTER_MOUSE
        builder = ActionBuilder(self.driver, mouse=PointerInput(kind, "finger" if touch else "mouse"))
        builder.pointer_action.move_to_location(int(round(x)), int(round(y)))
        builder.pointer_action.pointer_down()
        builder.pointer_action.pause(0.06)
        builder.pointer_action.pointer_up()
        builder.perform()

    def reference_to_css(self, rx, ry):
        s = self.probe("state")
        area = s["gameArea"]
        (pw, ph), (cw, ch) = s["canvas"]["pixels"], s["canvas"]["css"]
        return ((area["x"] + rx / 1080 * area["w"]) * cw / pw, (area["y"] + ry / 1920 * area["h"]) * ch / ph)

    def control(self, operation):
        """The rectangle of a control that takes a tap now, or None."""
        c = self.probe("control:" + operation)
        if not c or not c.get("exists"):
            return None
        o = self.probe("object:" + c["path"])
        return o if o.get("tappable") else None

    def tap_control(self, operation, touch=True, seconds=30.0):
        o = self.wait("a control for " + operation, lambda: self.control(operation), seconds)
        r = o["rect"]
        self.tap_css(r["x"] + r["w"] / 2, r["y"] + r["h"] / 2, touch)
        return o

    def passage(self):
        p = self.probe("passage")
        return p if p and p.get("exists") else None


def rotate(game, landscape):
    """Turns the phone; the canvas must follow, the game area stay 9:16 with bars."""
    w, h = (PHONE["height"], PHONE["width"]) if landscape else (PHONE["width"], PHONE["height"])
    game.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": w, "height": h, "deviceScaleFactor": PHONE["pixelRatio"], "mobile": True,
        "screenOrientation": {"type": "landscapePrimary" if landscape else "portraitPrimary",
                              "angle": 90 if landscape else 0}})

    def laid_out():
        s = game.probe("state")
        pw, ph = s["canvas"]["pixels"]
        area = s["gameArea"]
        return (abs(pw - w * PHONE["pixelRatio"]) <= 2 and abs(ph - h * PHONE["pixelRatio"]) <= 2 and
                abs(area["w"] / area["h"] - 1080 / 1920) < 0.01 and
                (abs(area["w"] - pw) <= 2 or abs(area["h"] - ph) <= 2) and s)
    try:
        s = game.wait("the game to follow the phone's turn", laid_out, 10)
    except Failure:
        raise Failure("the game did not follow the phone's turn to %d x %d: %s" % (w, h, {
            k: v for k, v in game.probe("state").items() if k in ("canvas", "gameArea")}))
    area, (pw, _) = s["gameArea"], s["canvas"]["pixels"]
    if landscape:
        check(area["x"] > 0 and abs(2 * area["x"] + area["w"] - pw) <= 2, "no bars left and right: %s" % area)


def play_in(game, touch_continue):
    """From the page's first frame through the loading scene to the main menu."""
    game.wait("the loading scene", lambda: (game.probe("state") or {}).get("scene") == "loadingScene")
    game.tap_control("showAd", touch=touch_continue, seconds=60)
    game.wait("the main menu", lambda: (game.probe("state") or {}).get("scene") == "mainScene")
    # Popups of the first showing (a daily reward, a rate prompt) close with the back key.
    def menu_ready():
        if game.control("ShowChaptersMenu"):
            return True
        game.js("history.back()")
        time.sleep(0.3)
        return False
    game.wait("the main menu's chapter button", menu_ready, 30)


def read_on(game):
    """Taps the speech box until the next passage shows; returns its probe."""
    first = game.passage()
    check(first, "no passage is showing")
    for _ in range(40):
        p = game.passage()
        if p and p["name"] != first["name"]:
            return p
        if p and p.get("choice"):
            game.tap_control("SelectOption0")
        else:
            game.tap_css(*game.reference_to_css(*READ_TAP))
        time.sleep(0.25)
    raise Failure("passage %s never gave way to the next one" % first["name"])


def text_drawn(img, rect, ratio):
    """Whether the label's rectangle in the screenshot holds text: a share of pixels far
    from the rectangle's own background colour, in rows and columns of their own."""
    w, h = img[0], img[1]
    x0, y0 = max(0, int(rect["x"] * ratio)), max(0, int(rect["y"] * ratio))
    x1, y1 = min(w, int((rect["x"] + rect["w"]) * ratio)), min(h, int((rect["y"] + rect["h"]) * ratio))
    if x1 - x0 < 10 or y1 - y0 < 10:
        return False, "the label's rectangle is empty"
    counts = {}
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            p = pixel(img, x, y)
            key = (p[0] // 32, p[1] // 32, p[2] // 32)
            counts[key] = counts.get(key, 0) + 1
    background = max(counts, key=counts.get)
    ink, total, ink_rows = 0, 0, set()
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            p = pixel(img, x, y)
            total += 1
            if sum(abs(p[i] - (background[i] * 32 + 16)) for i in range(3)) > 200:
                ink += 1
                ink_rows.add(y)
    share = ink / max(1, total)
    why = "%.1f%% of the label's pixels are ink, on %d rows" % (100 * share, len(ink_rows))
    return 0.01 < share < 0.6 and len(ink_rows) > 10, why


def download_size(game):
    return game.js("""
        const n = performance.getEntriesByType('navigation')[0];
        let transferred = n ? n.transferSize : 0, decoded = n ? n.decodedBodySize : 0;
        for (const r of performance.getEntriesByType('resource')) {
            transferred += r.transferSize; decoded += r.decodedBodySize;
        }
        return {transferred: transferred, decoded: decoded};""")


def run(args):
    web_dir = os.path.abspath(args.dir)
    check(os.path.isfile(os.path.join(web_dir, "index.html")), "no web build in %s (run ./dev web)" % web_dir)
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), "--port", "0", "--dir", web_dir,
                               "--quiet"], stdout=subprocess.PIPE, text=True)
    profile = tempfile.mkdtemp(prefix="storygame-browser-")
    game = None
    try:
        url = server.stdout.readline().strip()
        check(url.startswith("http://127.0.0.1:"), "the server did not start")
        game = Game(url, profile, args.visible)

        # -- 1. the first frame --
        game.driver.get(url)
        state = game.wait("the first frame", lambda: (lambda s: s if s and s.get("frames", 0) > 0 else None)(
            game.probe("state")), 60)
        check(state["scene"] == "loadingScene", "the game opened on %s, not the loading scene" % state["scene"])
        first_frame = state["firstFrameAt"]
        check(state["canvas"]["ratio"] == PHONE["pixelRatio"], "the canvas does not use the device pixel ratio")
        pw, ph = state["canvas"]["pixels"]
        check(abs(pw - PHONE["width"] * PHONE["pixelRatio"]) <= 2, "the canvas is %d pixels wide" % pw)
        area = state["gameArea"]
        check(abs(area["w"] / area["h"] - 1080 / 1920) < 0.01, "the game area is not 9:16: %s" % area)
        rotate(game, landscape=True)
        rotate(game, landscape=False)

        sound_before = game.js("const a = Module.SDL2 && Module.SDL2.audioContext; return a ? a.state : 'none'")
        check(sound_before in ("suspended", "running"), "the game has no sound (%s)" % sound_before)

        # -- 2. into the menus (continue by mouse, the rest by touch) --
        play_in(game, touch_continue=False)
        game.wait("the sound to start with the first tap", lambda: game.js(
            "return Module.SDL2.audioContext.state === 'running'"), 10)
        game.tap_control("ShowChaptersMenu")
        game.wait("the chapter list", lambda: game.control("TapChapterEntry:0"))
        # The browser's back button and Escape are the phone's back key.
        game.js("history.back()")
        game.wait("the back button to close the chapter list", lambda: not game.control("TapChapterEntry:0") and
                  game.control("ShowChaptersMenu"))
        game.tap_control("ShowChaptersMenu")
        game.wait("the chapter list", lambda: game.control("TapChapterEntry:0"))
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(game.driver).send_keys(Keys.ESCAPE).perform()
        game.wait("Escape to close the chapter list", lambda: not game.control("TapChapterEntry:0") and
                  game.control("ShowChaptersMenu"))
        game.tap_control("ShowChaptersMenu")
        game.tap_control("TapChapterEntry:0")
        game.wait("the first passage", game.passage, 30)

        # -- 3. three passages by taps (a scene change shows no line: it is not read) --
        read = []
        p = game.passage()
        while len(read) < 3:
            if not p["sceneChange"]:
                read.append(p["name"])
            p = read_on(game)
        shown = game.wait("the fourth passage's line", lambda: (lambda p: p if p and not p["revealing"] and
                                                                p.get("shown") else None)(game.passage()))
        time.sleep(0.3)
        shot = game.driver.get_screenshot_as_png()
        if args.shot:
            os.makedirs(os.path.dirname(os.path.abspath(args.shot)), exist_ok=True)
            with open(args.shot, "wb") as f:
                f.write(shot)
        img = read_png(shot)
        check(img[1] > img[0], "the screenshot is not portrait (%d x %d)" % (img[0], img[1]))
        colours = {pixel(img, x, y) for y in range(0, img[1], 16) for x in range(0, img[0], 16)}
        check(len(colours) > 200, "the screenshot looks blank (%d colours)" % len(colours))
        label = game.probe("object:" + shown["label"])
        check(label.get("rect"), "the passage's label is not on screen")
        ok, why = text_drawn(img, label["rect"], img[0] / PHONE["width"])
        check(ok, "the passage's text is not drawn: " + why)

        # The frame times of a passage screen, measured while nothing else asks the page.
        game.probe("times:restart")
        time.sleep(4)
        frames = game.probe("state")
        steps, intervals = frames["stepMs"], frames["intervalMs"]

        # -- 4. progress kept over a reload --
        # Read on until a scene change has stored a resume point past the chapter's first
        # passage, so that continuing and starting over show different passages.
        first_passage = game.probe("state")["settings"].get("lastPlayedPassage0")
        for _ in range(30):
            saved = game.probe("state")["settings"].get("lastPlayedPassage0")
            if saved and saved != first_passage:
                break
            read_on(game)
        game.wait("the progress to be saved and copied to the browser's storage", lambda: (
            not game.probe("state")["unsaved"] and game.js("return !Module.storySyncState.busy && "
                                                          "Module.storySyncState.done > 0")))
        before = game.probe("state")["settings"]
        wallet = game.probe("wallet")["balance"]
        resume = before.get("lastPlayedPassage0", "")
        check(resume not in ("", "Start", "chapterend"), "no resume point was saved (%r)" % resume)
        size = download_size(game)

        game.driver.refresh()
        game.wait("the page to load again", lambda: (game.probe("state") or {}).get("frames", 0) > 0, 60)
        play_in(game, touch_continue=True)
        after = game.probe("state")["settings"]
        check(after.get("gems") == before.get("gems"), "gems were %r, now %r" % (before.get("gems"), after.get("gems")))
        # Everything else the store holds (unlocks, timers, clothes, settings) is as it was,
        # but the count of starts, which this start raised.
        changed = {k for k in set(before) | set(after) if before.get(k) != after.get(k)} - {"numberOfStarts"}
        check(not changed, "after the reload these differ: %s" % {k: (before.get(k), after.get(k)) for k in changed})
        check(game.probe("wallet")["balance"] == wallet, "the wallet showed %r, now %r" % (wallet, game.probe("wallet")))
        check(after.get("lastPlayedPassage0") == resume, "the resume point was %r, now %r" % (
            resume, after.get("lastPlayedPassage0")))
        game.tap_control("ShowChaptersMenu")
        game.tap_control("TapChapterEntry:0")
        game.tap_control("ContinueChapter")
        continued = game.wait("the chapter to continue", game.passage, 30)
        check(continued["name"] == resume, "the chapter continued at %s, not at %s" % (continued["name"], resume))

        # -- 5. a reload while a save may still be on its way to the browser's storage --
        game.tap_css(*game.reference_to_css(*READ_TAP))
        game.driver.refresh()
        game.wait("the page to load a third time", lambda: (game.probe("state") or {}).get("frames", 0) > 0, 60)
        third = game.probe("state")["settings"]
        check(third.get("gems") == before.get("gems"), "after a quick reload the gems are %r" % third.get("gems"))
        check(third.get("chapterUnlocked1", 0) == before.get("chapterUnlocked1", 0) and third.get(
            "lastPlayedPassage0"), "after a quick reload the progress is %s" % third)
        check(not any("moved it to" in line for line in game.logs()), "the settings store was set aside")

        # -- 6. the development host, drawn in the page --
        game.driver.get(url + "?dev-host")
        game.wait("the loading scene with the development host",
                  lambda: (game.probe("state") or {}).get("scene") == "loadingScene", 60)
        game.tap_control("showAd", seconds=60)
        close = game.wait("the start interstitial over the game", lambda: game.js(
            "const x = document.querySelector('.host-full .host-close');"
            "if (!x) return null; const r = x.getBoundingClientRect();"
            "return {x: r.left + r.width / 2, y: r.top + r.height / 2};"))
        check(game.probe("state")["paused"], "game time runs on under the interstitial")
        game.tap_css(close["x"], close["y"])
        game.wait("the interstitial to close and game time to run again", lambda: not game.js(
            "return document.querySelector('.host-full')") and not game.probe("state")["paused"])

        def native_ad():
            # The main menu asks for an interstitial of its own when it starts: closed too.
            x = game.js("const x = document.querySelector('.host-full .host-close');"
                        "if (!x) return null; const r = x.getBoundingClientRect();"
                        "return {x: r.left + r.width / 2, y: r.top + r.height / 2};")
            if x:
                game.tap_css(x["x"], x["y"])
                return None
            a = game.probe("nativeAd")
            return a if a["headline"] == "Headline" and a["callToAction"] == "Install now" and a["picture"] else None
        game.wait("the development host's native ad and its picture", native_ad, 30)

        print("[browser] passages read: %s; continued at %s after the reload" % (", ".join(read), resume))
        print("[browser] sound before the first tap: %s; after it: running" % sound_before)
        print("[browser] download: %.2f MB transferred (%.2f MB unpacked); budget %.0f MB" % (
            size["transferred"] / 1e6, size["decoded"] / 1e6, DOWNLOAD_BUDGET / 1e6))
        print("[browser] first frame of the loading scene: %.0f ms after the page began to load (budget %d ms)" % (
            first_frame, FIRST_FRAME_BUDGET_MS))
        print("[browser] frame step (the game's frame, drawing included): median %.2f ms, 95th percentile %.2f ms, "
              "longest %.1f ms over %d frames of a passage screen" % (steps["median"], steps["p95"], steps["max"],
                                                           steps["count"]))
        print("[browser] time between frames: median %.1f ms, 95th percentile %.1f ms" % (
            intervals["median"], intervals["p95"]))
        check(size["decoded"] < DOWNLOAD_BUDGET, "the download is %.1f MB" % (size["decoded"] / 1e6))
        print("[browser] passed")
        return 0
    except Failure as f:
        print("[browser] FAILED: %s" % f, file=sys.stderr)
        if game:
            for line in game.logs()[-40:]:
                print("  console: " + line[:300], file=sys.stderr)
        return 1
    finally:
        if game:
            game.quit()
        server.terminate()
        server.wait(10)
        shutil.rmtree(profile, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--dir", default=os.path.join(ROOT, "build", "web"))
    ap.add_argument("--shot", help="also write the screenshot of the fourth passage here")
    ap.add_argument("--ratio", type=float, default=PHONE["pixelRatio"],
                    help="the device pixel ratio of the phone (default %(default)s)")
    ap.add_argument("--visible", action="store_true", help="show the browser (needs a display)")
    args = ap.parse_args()
    if not 0.5 <= args.ratio <= 4:
        ap.error("--ratio takes a number from 0.5 to 4")
    PHONE["pixelRatio"] = args.ratio
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
