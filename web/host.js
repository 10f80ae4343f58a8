// The host the game runs in on a web page, as the Android activity is on a phone: an object
// with the host methods, which the game calls by name (src/platform/web_host_transport.cpp),
// and a way back into the game for the host's callbacks.
//
//   const host = createStoryHost({ dev: false, send, readFile, writeFile, layer, log });
//   Module.storyHost = host;
//
// Only the methods in METHODS can be called, each with its own argument shape; any other
// name (including the object's own properties) is refused with an error, which the game
// sees as a failed host call. Callbacks go back only through send(receiver, method, text).
//
// By default there are no ads: analytics events go to the console, vibration to the
// phone, and the rest is a console line. With dev: true (the page's ?dev-host) it behaves
// like the desktop's development host: rewarded videos with a countdown, interstitials and
// a banner drawn in the page over the game, and a native ad whose picture is written into
// the game's native-ad folder.
'use strict';

(function (global) {
  // Argument shape of each host method: one string, none, or none with a bool answer.
  const METHODS = Object.freeze({
    ShowBanner: 'string',
    HideBanner: 'string',
    ImaLiVideoReward: 'string',
    ShowRewardVide0: 'string',
    Ruzader_Reklame: 'string',
    Ruzader_Reklame_Start: 'string',
    callFlurry: 'string',
    callFlurry_single: 'string',
    Share: 'string',
    Rate: 'string',
    More: 'string',
    Vibrate: 'string',
    LogLanguageChange: 'string',
    SetNativeAdsPath: 'string',
    refresh_Native_AdMob: 'none',
    IsNativeAdLoaded: 'bool',
    prikaziNativeP: 'none',
    DeleteNativeAdsContent: 'none',
    OpenStore: 'string',
  });
  const NATIVE_IMAGE = 'mainImageNativeAd.png';
  const NATIVE_CONTENT = 'Headline*Install now';
  // The picture of the development host's native ad: the second promotion's icon.
  const NATIVE_PICTURE = '/resources/UI/Promo/promo1.png';
  const VIDEO_SECONDS = 6;

  function own(table, name) {
    return typeof name === 'string' && Object.prototype.hasOwnProperty.call(table, name);
  }

  function createStoryHost(options) {
    const dev = Boolean(options.dev);
    const log = options.log || console;
    const send = options.send;
    const layer = options.layer || null;
    const analytics = [];  // every analytics call, in order (tests read it)
    let nativeFolder = '';
    let pausing = 0;  // full-screen things on show

    // ---- what every host does ---------------------------------------------------------
    const plain = {
      callFlurry(text) { record('callFlurry', text); },
      callFlurry_single(text) { record('callFlurry_single', text); },
      LogLanguageChange(text) { record('LogLanguageChange', text); },
      SetNativeAdsPath(folder) { nativeFolder = folder; },
      IsNativeAdLoaded() { return false; },
      Vibrate() {
        if (navigator.vibrate) navigator.vibrate(80);
      },
      Share() {
        // Browsers share only inside the tap that asked; a refusal is not the game's concern.
        if (navigator.share) navigator.share({ title: document.title, url: location.href }).catch(() => {});
        else log.info('[host] Share: this browser cannot share');
      },
    };

    function record(method, text) {
      analytics.push({ method: method, text: text });
      log.info('[analytics] ' + method + ' ' + JSON.stringify(text));
    }

    // ---- the development host ------------------------------------------------------------
    const devState = { videoReady: false, videoAsked: null, nativeLoaded: false, nativeTimer: null, banner: null };

    function element(cls, text) {
      const e = document.createElement('div');
      e.className = cls;
      if (text !== undefined) e.textContent = text;
      return e;
    }

    function notice(text) {
      log.info('[host] ' + text);
      if (!layer) return;
      const n = element('host-notice', text);
      layer.appendChild(n);
      setTimeout(() => n.remove(), 2000);
    }

    // A full-screen panel over the game with an X at the top right. Game time stops while
    // it shows; the taps on it (and Escape) are the host's, the game never sees them.
    function fullScreen(cls, title, onClose) {
      pausing++;
      const panel = element('host-full ' + cls);
      panel.appendChild(element('host-title', title));
      const body = element('host-body');
      panel.appendChild(body);
      const close = document.createElement('button');
      close.className = 'host-close';
      close.textContent = '\u2715';
      close.setAttribute('aria-label', 'Close');
      panel.appendChild(close);
      let open = true;
      const onKey = (e) => {
        if (e.key === 'Escape') {
          e.preventDefault();
          e.stopImmediatePropagation();
          finish(true);
        }
      };
      function finish(byPlayer) {
        if (!open) return;
        open = false;
        window.removeEventListener('keydown', onKey, true);
        panel.remove();
        pausing--;
        if (onClose) onClose(byPlayer);
      }
      close.addEventListener('click', (e) => {
        e.stopPropagation();
        finish(true);
      });
      for (const kind of ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'mouseup']) {
        panel.addEventListener(kind, (e) => e.stopPropagation());
      }
      window.addEventListener('keydown', onKey, true);
      if (layer) layer.appendChild(panel);
      return { body: body, finish: finish };
    }

    function loadNativeAd() {
      clearTimeout(devState.nativeTimer);
      devState.nativeTimer = setTimeout(() => {
        devState.nativeTimer = null;
        if (!nativeFolder) return;
        if (!writePicture()) return;
        devState.nativeLoaded = true;
        send('NativeADControl', 'GetNativeAdContent', NATIVE_CONTENT);
      }, 1500);
    }

    // The ad's picture goes into the game's folder under its one name, written whole under
    // another name first, so the game never reads half a file.
    function writePicture() {
      const fs = options.fs && options.fs();
      if (!fs) return false;
      try {
        const folder = fs.analyzePath(nativeFolder);
        if (!folder.exists || !fs.isDir(folder.object.mode)) {
          log.warn('[host] the native-ad folder ' + nativeFolder + ' does not exist');
          return false;
        }
        let bytes;
        try {
          bytes = fs.readFile(NATIVE_PICTURE);
        } catch (e) {
          bytes = plainSquare();
        }
        const target = nativeFolder + '/' + NATIVE_IMAGE;
        fs.writeFile(target + '.part', bytes);
        fs.rename(target + '.part', target);
        return true;
      } catch (e) {
        log.warn('[host] could not write the native-ad picture: ' + e);
        return false;
      }
    }

    // A 1 x 1 PNG (an opaque warm colour), should the promotion icon be missing.
    function plainSquare() {
      const b64 = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGN4McsLAAQ6Ac19trwkAAAAAElFTkSuQmCC';
      return Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    }

    const development = {
      ShowBanner() {
        if (devState.banner || !layer) return;
        devState.banner = element('host-banner', 'Banner ad');
        layer.appendChild(devState.banner);
      },
      HideBanner() {
        if (devState.banner) devState.banner.remove();
        devState.banner = null;
      },
      ImaLiVideoReward() {
        if (devState.videoReady) {
          setTimeout(() => send('AdManager', 'IzAS_statusRewardVideo', ''), 0);
          return;
        }
        if (devState.videoAsked) return;
        devState.videoAsked = setTimeout(() => {
          devState.videoAsked = null;
          devState.videoReady = true;
          send('AdManager', 'IzAS_statusRewardVideo', '');
        }, 2000);
      },
      ShowRewardVide0() {
        devState.videoReady = false;
        let left = VIDEO_SECONDS;
        let tick = null;
        const panel = fullScreen('host-video', 'Rewarded video', () => clearInterval(tick));
        const count = element('host-count', String(left));
        panel.body.appendChild(count);
        tick = setInterval(() => {
          left--;
          count.textContent = String(left);
          if (left > 0) return;
          clearInterval(tick);
          send('AdManager', 'IzAS_OdgledaoVideo', '');
          count.textContent = 'Reward earned!';
          setTimeout(() => panel.finish(false), 1000);
        }, 1000);
      },
      Ruzader_Reklame() {
        fullScreen('host-interstitial', 'Interstitial ad');
      },
      Ruzader_Reklame_Start() {
        fullScreen('host-interstitial', 'Interstitial ad');
      },
      SetNativeAdsPath(folder) {
        nativeFolder = folder;
        loadNativeAd();
      },
      refresh_Native_AdMob() { loadNativeAd(); },
      IsNativeAdLoaded() { return devState.nativeLoaded; },
      prikaziNativeP() {
        notice('Native ad opened');
        devState.nativeLoaded = false;
        loadNativeAd();
      },
      DeleteNativeAdsContent() {
        devState.nativeLoaded = false;
        const fs = options.fs && options.fs();
        if (fs && nativeFolder) {
          try { fs.unlink(nativeFolder + '/' + NATIVE_IMAGE); } catch (e) { /* not there */ }
        }
      },
      Share() { notice('Share'); },
      Rate() { notice('Rate'); },
      More() { notice('More games'); },
      Vibrate() { notice('Vibrate'); },
      OpenStore(appPackage) { notice('Store page of ' + appPackage); },
    };

    function implementation(method) {
      if (dev && own(development, method)) return development[method];
      if (own(plain, method)) return plain[method];
      return (text) => log.info('[host] ' + method + (text === undefined ? '' : ' ' + JSON.stringify(text)));
    }

    function check(method, argument, wantsBool) {
      if (!own(METHODS, method)) throw new Error('unknown host method ' + String(method).slice(0, 80));
      const shape = METHODS[method];
      if (wantsBool !== (shape === 'bool')) throw new Error('host method ' + method + (wantsBool ? ' answers nothing' : ' answers a bool'));
      if (shape === 'string' && typeof argument !== 'string') throw new Error('host method ' + method + ' takes one string');
      if (shape !== 'string' && argument !== undefined) throw new Error('host method ' + method + ' takes no argument');
    }

    return Object.freeze({
      dev: dev,
      analytics: analytics,
      call(method, argument) {
        check(method, argument, false);
        implementation(method)(argument);
      },
      callBool(method) {
        check(method, undefined, true);
        return Boolean(implementation(method)());
      },
      pausesGame() { return pausing > 0; },
    });
  }

  global.createStoryHost = createStoryHost;
  global.STORY_HOST_METHODS = METHODS;
})(window);
