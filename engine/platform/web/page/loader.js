// The page's side of the browser build: one tab plays at a time, the player's records are read
// from the browser's database before the game starts, the wasm and its data load under a
// progress bar, and from then on the game runs one turn at a time from requestAnimationFrame,
// only while it asks for frames. Input is queued here and handed over at the start of a turn:
// a turn can be suspended while a save reaches the database, and nothing may call into the
// game then. window.baccarat.command(line) answers the headless driver's line protocol.
"use strict";

(function () {
  const canvas = document.getElementById("game");
  const loadingCover = document.getElementById("loading");
  const loadingBar = document.getElementById("loading-bar");
  const loadingNote = document.getElementById("loading-note");
  const loadingPercent = document.getElementById("loading-percent");
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");

  // The build names the files by their content and the page says which they are.
  const FILES = {
    script: document.documentElement.dataset.script || "baccarat.js",
    wasm: document.documentElement.dataset.wasm || "baccarat.wasm",
    data: document.documentElement.dataset.data || "baccarat.data",
  };

  // The fonts the first frame does not need, by their file in the game's font folder.
  const LATE_FONTS = new Map((document.documentElement.dataset.lateFonts || "").split(" ").filter(Boolean)
    .map((pair) => pair.split(":")));

  const TAB_LOCK = "baccarat-player";
  const DATABASE = "baccarat";
  const STORE = "records";

  // What the figures and the tests read.
  const stats = {
    startedAt: null,
    firstFrameAt: null,
    artLoadedAt: null,
    lastDrawAt: null,
    turns: 0,
    framesDrawn: 0,
    turnMilliseconds: [],
    savingTurnMilliseconds: [],
    scenesShownAt: {},
    keepTurnTimes: false,
    fontsArrivedAt: null,
    artRepaintedAt: null,
    storageKept: null,
    fullscreen: false,
    // Start-up moments, milliseconds from navigation, for the start-up timeline.
    marks: {},
  };
  const mark = (name) => { stats.marks[name] = performance.now(); };

  let readyResolve;
  const ready = new Promise((resolve) => { readyResolve = resolve; });

  // The page's own texts in the game's languages: the language the game last showed (kept in
  // localStorage for the next visit's first moments), else the browser's.
  const PAGE_TEXTS = {
    en: {
      loading: "Shuffling the shoe...",
      sides: "PLAYER  ·  BANKER  ·  TIE",
      install: "Install the game",
      otherTab: "Baccarat is already open in another tab or window. Play there, or close it and the table opens here.",
      update: "A new version is ready: tap to reload",
      noWebgl: "This browser cannot draw the table (it needs WebGL 2).",
      notLoaded: "The game could not be loaded; check the connection and reload.",
    },
    pt: {
      loading: "Embaralhando o sapato...",
      sides: "JOGADOR  ·  BANCA  ·  EMPATE",
      install: "Instalar o jogo",
      otherTab: "O Baccarat já está aberto em outra aba ou janela. Jogue lá, ou feche-a e a mesa abre aqui.",
      update: "Uma nova versão está pronta: toque para recarregar",
      noWebgl: "Este navegador não consegue desenhar a mesa (precisa de WebGL 2).",
      notLoaded: "Não foi possível carregar o jogo; verifique a conexão e recarregue.",
    },
    es: {
      loading: "Barajando el zapato...",
      sides: "JUGADOR  ·  BANCA  ·  EMPATE",
      install: "Instalar el juego",
      otherTab: "Baccarat ya está abierto en otra pestaña o ventana. Juega allí, o ciérrala y la mesa se abrirá aquí.",
      update: "Hay una versión nueva: toca para recargar",
      noWebgl: "Este navegador no puede dibujar la mesa (necesita WebGL 2).",
      notLoaded: "No se pudo cargar el juego; revisa la conexión y recarga.",
    },
    "zh-Hans": {
      loading: "正在洗牌…",
      sides: "闲  ·  庄  ·  和",
      install: "安装游戏",
      otherTab: "百家乐已在另一个标签页或窗口中打开。请在那里游戏，或将其关闭，牌桌就会在这里打开。",
      update: "新版本已就绪：点按重新加载",
      noWebgl: "此浏览器无法绘制牌桌（需要 WebGL 2）。",
      notLoaded: "无法加载游戏；请检查网络连接后重新加载。",
    },
  };
  function pageLanguage(request) {
    const wanted = String(request || "").replace("_", "-");
    if (PAGE_TEXTS[wanted]) return wanted;
    const lower = wanted.toLowerCase();
    if (lower.startsWith("zh")) return /^zh-(cn|sg|hans)/.test(lower) || lower === "zh" ? "zh-Hans" : "en";
    const base = lower.split("-")[0];
    return PAGE_TEXTS[base] ? base : "en";
  }
  let language = (() => {
    try {
      return pageLanguage(localStorage.getItem("baccarat-language") || navigator.language);
    } catch (error) {
      return pageLanguage(navigator.language);
    }
  })();
  const pageText = (name) => PAGE_TEXTS[language][name];
  function applyLanguage() {
    document.documentElement.lang = language;
    const update = document.getElementById("update");
    if (update) update.textContent = pageText("update");
    document.getElementById("loading-caption").textContent = pageText("loading");
    document.querySelector("#loading .subtitle").textContent = pageText("sides");
    const install = document.getElementById("install");
    if (install) install.textContent = pageText("install");
    if (!notice.hidden && noticeText.dataset.text) noticeText.textContent = pageText(noticeText.dataset.text);
  }

  function showNotice(text) {
    noticeText.textContent = text;
    notice.hidden = false;
  }

  function setProgress(share) {
    const percent = Math.max(0, Math.min(100, Math.trunc(share * 100)));
    loadingBar.style.width = (share * 100).toFixed(2) + "%";
    if (loadingPercent) loadingPercent.textContent = percent + "%";
    loadingCover.setAttribute("aria-valuenow", String(percent));
  }

  // ---- one tab plays -------------------------------------------------------------------------

  // Two tabs would each save their own record over the other's, and a round one left in
  // flight would be refunded onto the other's balance; the second tab waits for the first.
  function holdTabLock() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise((resolve) => {
      const hold = () => new Promise(() => {});  // held until the tab closes
      navigator.locks.request(TAB_LOCK, { ifAvailable: true }, (lock) => {
        if (lock) {
          resolve();
          return hold();
        }
        noticeText.dataset.text = "otherTab";
        showNotice(pageText("otherTab"));
        navigator.locks.request(TAB_LOCK, () => {
          notice.hidden = true;
          resolve();
          return hold();
        });
        return null;
      });
    });
  }

  // ---- the player's records ------------------------------------------------------------------

  // The database, or null when the browser refuses it (private browsing, storage blocked for
  // the site, a full disk). A database the browser closes later is opened again when needed.
  function openDatabase() {
    return new Promise((resolve) => {
      if (!window.indexedDB) return resolve(null);
      let request;
      try {
        request = indexedDB.open(DATABASE, 1);
      } catch (error) {
        return resolve(null);
      }
      request.onupgradeneeded = () => request.result.createObjectStore(STORE);
      request.onsuccess = () => {
        const database = request.result;
        database.onclose = () => { if (Module.baccaratDatabase === database) Module.baccaratDatabase = null; };
        database.onversionchange = () => database.close();
        resolve(database);
      };
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }

  // Every record, or null when the read did not complete: a record that could not be read is
  // never taken for no record, or a new player would be saved over the one kept.
  function readRecords(database) {
    return new Promise((resolve) => {
      let transaction;
      try {
        transaction = database.transaction(STORE, "readonly");
      } catch (error) {
        return resolve(null);
      }
      const store = transaction.objectStore(STORE);
      const keys = store.getAllKeys();
      const values = store.getAll();
      transaction.oncomplete = () => {
        const records = new Map();
        keys.result.forEach((key, i) => records.set(String(key), values.result[i]));
        resolve(records);
      };
      transaction.onerror = () => resolve(null);
      transaction.onabort = () => resolve(null);
    });
  }

  // Opens the database and reads its records where that has not happened yet; the game asks
  // again (every second at the loading screen) until both worked. Module.baccaratStorage says
  // what stands in the way: "refused" (no database), "unreadable" (the read failed) or "ok".
  // `opening`: an opening of the database already under way.
  async function reachRecords(opening = null) {
    if (!Module.baccaratDatabase) {
      Module.baccaratDatabase = await (opening || openDatabase());
      Module.baccaratRecords = null;
      Module.baccaratOpens++;
    }
    if (!Module.baccaratDatabase) {
      Module.baccaratStorage = "refused";
      return false;
    }
    if (!Module.baccaratRecords) Module.baccaratRecords = await readRecords(Module.baccaratDatabase);
    Module.baccaratStorage = Module.baccaratRecords ? "ok" : "unreadable";
    return Module.baccaratRecords !== null;
  }

  // ---- turns ---------------------------------------------------------------------------------

  // Every call into the game goes through this chain, one at a time.
  let chain = Promise.resolve();
  function serial(work) {
    const next = chain.then(work);
    chain = next.catch(() => {});
    return next;
  }

  const queued = [];  // input waiting for the next turn
  let turnScheduled = false;
  let timer = 0;

  // A hidden page is a phone's app in the background: the game is told it is paused, and no
  // turn runs and nothing is drawn until the page shows again.
  let pageHidden = false;

  function requestTurn() {
    if (turnScheduled || pageHidden) return;
    turnScheduled = true;
    clearTimeout(timer);
    requestAnimationFrame(runTurn);
  }

  function schedule(waitMilliseconds) {
    if (waitMilliseconds < 0) return;  // nothing moves: the next turn comes with input
    if (waitMilliseconds < 4) {
      requestTurn();
    } else {
      clearTimeout(timer);
      timer = setTimeout(requestTurn, waitMilliseconds - 2);
    }
  }

  function runTurn() {
    turnScheduled = false;
    if (pageHidden) return;
    serial(async () => {
      if (pageHidden) return;
      for (const event of queued.splice(0)) event();
      const before = performance.now();
      const drawnBefore = stats.framesDrawn;
      const writesBefore = Module.baccaratWrites;
      const wait = await Module.ccall("baccarat_turn", "number", [], [], { async: true });
      const after = performance.now();
      stats.turns++;
      if (stats.framesDrawn !== drawnBefore) {
        stats.lastDrawAt = after;
        // A turn that saved waited for the browser's database; such turns are counted apart.
        if (stats.keepTurnTimes) {
          (Module.baccaratWrites === writesBefore ? stats.turnMilliseconds : stats.savingTurnMilliseconds)
            .push(after - before);
        }
      }
      schedule(wait);
    });
  }

  // ---- input ---------------------------------------------------------------------------------

  let audioUnlocked = false;
  function unlockAudio() {
    if (audioUnlocked) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!Module.baccaratAudio) Module.baccaratAudio = new Context();
    Module.baccaratAudio.resume().then(() => { audioUnlocked = Module.baccaratAudio.state === "running"; });
  }

  function send(event) {
    queued.push(event);
    requestTurn();
  }

  // The first pointer down plays; a second finger while it is down is ignored.
  let activePointer = null;
  function position(event) {
    const rect = canvas.getBoundingClientRect();
    return [event.clientX - rect.left, event.clientY - rect.top];
  }
  function gameId(event) { return event.pointerType === "mouse" ? 0 : 1; }

  // A phone's browser keeps its bars over the table; the first touch asks for the whole
  // screen, unless the game already runs installed (standalone) or fullscreen.
  let askedFullscreen = false;
  function fullscreenOnFirstTouch(event) {
    if (askedFullscreen || event.pointerType !== "touch") return;
    askedFullscreen = true;
    const standalone = window.matchMedia && window.matchMedia("(display-mode: standalone)").matches;
    const root = document.documentElement;
    if (standalone || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
  }

  // While the store shows, a screen the page may turn (fullscreen or installed) is held in
  // landscape; where the browser refuses, the game draws the store turned for the player.
  let landscapeWanted = false;
  function holdOrientation(landscape) {
    landscapeWanted = landscape;
    const orientation = screen.orientation;
    if (!orientation || typeof orientation.lock !== "function") return;
    const release = () => { if (typeof orientation.unlock === "function") orientation.unlock(); };
    if (!landscape) return release();
    const standalone = window.matchMedia && window.matchMedia("(display-mode: standalone)").matches;
    if (!standalone && !document.fullscreenElement) return;
    // A store closed before the lock took lets the screen turn freely again.
    orientation.lock("landscape").then(() => { if (!landscapeWanted) release(); }, () => {});
  }

  // The settings' fullscreen button: offered where the page can have the whole screen, and not
  // in an installed app, which has it from its manifest. The game asks from the tap's turn, while
  // the tap still counts as the player's; what the browser did comes back through the change.
  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }
  function canFullscreen() {
    const root = document.documentElement;
    const installed = window.matchMedia &&
      window.matchMedia("(display-mode: fullscreen), (display-mode: standalone)").matches && !fullscreenElement();
    return !installed && !!(document.fullscreenEnabled || document.webkitFullscreenEnabled) &&
      !!(root.requestFullscreen || root.webkitRequestFullscreen);
  }
  function switchFullscreen(on) {
    const root = document.documentElement;
    let asked = null;
    if (on && !fullscreenElement()) {
      asked = root.requestFullscreen ? root.requestFullscreen({ navigationUI: "hide" }) : root.webkitRequestFullscreen();
    } else if (!on && fullscreenElement()) {
      asked = document.exitFullscreen ? document.exitFullscreen() : document.webkitExitFullscreen();
    }
    // A refusal changes nothing; the game is told the screen as it stays.
    if (asked && asked.catch) asked.catch(() => tellFullscreen());
  }
  function tellFullscreen() {
    const on = fullscreenElement() !== null;
    stats.fullscreen = on;
    if (stats.startedAt) send(() => Module._baccarat_fullscreen(on ? 1 : 0));
  }
  document.addEventListener("fullscreenchange", tellFullscreen);
  document.addEventListener("webkitfullscreenchange", tellFullscreen);

  // The browser's answer on keeping the site's storage, for the settings' line: true kept,
  // false refused when asked, null not asked yet.
  function tellStorageKept() {
    const answer = stats.storageKept === true ? 1 : stats.storageKept === false ? 2 : 0;
    if (stats.startedAt) send(() => Module._baccarat_storage_kept(answer));
  }

  canvas.addEventListener("pointerdown", (event) => {
    unlockAudio();
    fullscreenOnFirstTouch(event);
    canvas.focus({ preventScroll: true });
    if (activePointer !== null && activePointer !== event.pointerId) return;
    if (event.pointerType === "mouse" && event.button !== 0) return;
    activePointer = event.pointerId;
    try { canvas.setPointerCapture(event.pointerId); } catch (error) { /* released already */ }
    const [x, y] = position(event);
    const id = gameId(event);
    send(() => Module._baccarat_pointer(0, x, y, id));
    event.preventDefault();
  });
  // Over a control the mouse shows a hand; asked at the next turn, for the last place only.
  let hoverAt = null;
  function updateCursor() {
    if (!hoverAt) return;
    const [x, y] = hoverAt;
    hoverAt = null;
    canvas.style.cursor = Module._baccarat_tappable_at(x, y) ? "pointer" : "default";
  }
  canvas.addEventListener("pointermove", (event) => {
    const pressed = activePointer === event.pointerId;
    if (!pressed && (activePointer !== null || event.pointerType !== "mouse")) return;
    const [x, y] = position(event);
    const id = gameId(event);
    if (event.pointerType === "mouse" && !pressed) {
      const first = hoverAt === null;
      hoverAt = [x, y];
      if (first) queued.push(updateCursor);
    }
    send(() => Module._baccarat_pointer(1, x, y, id));
  });
  const release = (event) => {
    if (activePointer !== event.pointerId) return;
    activePointer = null;
    const [x, y] = position(event);
    const id = gameId(event);
    send(() => Module._baccarat_pointer(2, x, y, id));
    event.preventDefault();
  };
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  document.addEventListener("touchend", unlockAudio, { passive: true });

  // Escape and the browser's back both mean the game's back key; the page stays.
  // The table's keys: Space or Enter deals or rebets, Backspace clears, 1 to 9 pick chips; each
  // presses its control only where a tap would reach it.
  const SHORTCUTS = new Set([" ", "Enter", "Backspace", "1", "2", "3", "4", "5", "6", "7", "8", "9"]);
  window.addEventListener("keydown", (event) => {
    unlockAudio();
    if (event.key === "Escape") {
      send(() => Module._baccarat_back());
      event.preventDefault();
    } else if (SHORTCUTS.has(event.key) && !event.repeat && !event.ctrlKey && !event.metaKey && !event.altKey &&
               (event.target === canvas || event.target === document.body)) {
      const key = event.key;
      serial(async () => {
        for (const queuedEvent of queued.splice(0)) queuedEvent();
        await Module.ccall("baccarat_key", "number", ["string"], [key], { async: true });
        requestTurn();
      });
      event.preventDefault();
    }
  });
  function guardHistory() { history.pushState({ baccarat: true }, "", location.href); }
  window.addEventListener("popstate", () => {
    guardHistory();
    send(() => Module._baccarat_back());
  });

  function sizeCanvas() {
    const rect = canvas.getBoundingClientRect();
    return [rect.width, rect.height, window.devicePixelRatio || 1];
  }
  function resized() {
    const [w, h, ratio] = sizeCanvas();
    send(() => Module._baccarat_resize(w, h, ratio));
  }
  window.addEventListener("resize", resized);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", resized);
  function visibilityChanged() {
    if (!stats.startedAt) return;  // the game pauses once it runs
    const hidden = document.visibilityState === "hidden";
    if (hidden === pageHidden) return;
    pageHidden = hidden;
    stats.hiddenAt = hidden ? performance.now() : stats.hiddenAt;
    if (hidden) {
      clearTimeout(timer);
      serial(async () => { Module._baccarat_pause(1); });
      return;
    }
    serial(async () => { Module._baccarat_pause(0); });
    resized();
    requestTurn();
  }
  document.addEventListener("visibilitychange", visibilityChanged);

  // ---- loading -------------------------------------------------------------------------------

  // The wasm is most of what loads; its bytes are fetched here so the bar can follow them.
  // The page's bar shows the download as the first part of the game's own loading bar, drawn
  // in the same place: the game's loading screen takes over from the share reached.
  const HANDOVER_SHARE = 0.3;
  let wasmShare = 0;
  let dataShare = 0;
  let shown = 0;
  function progress() {
    shown = HANDOVER_SHARE * (0.75 * wasmShare + 0.25 * dataShare);
    setProgress(shown);
  }

  // The wasm's bytes as they arrive, counted for the bar: a stream the compiler reads while the
  // rest still downloads.
  function countedResponse(response, expectedBytes) {
    const reader = response.body.getReader();
    let received = 0;
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          wasmShare = 1;
          progress();
          controller.close();
          return;
        }
        received += value.length;
        wasmShare = Math.min(1, received / expectedBytes);
        progress();
        controller.enqueue(value);
      },
      cancel: (reason) => reader.cancel(reason),
    });
    return new Response(counted, { headers: { "Content-Type": "application/wasm" } });
  }

  // Fetched and compiled from the page's first moment, while the script, the data and the
  // player's records load beside it; compiled as the bytes stream in where the browser can.
  function compileWasm() {
    // The decompressed size is not known before it arrives; the build writes it beside.
    const expected = Number(document.documentElement.dataset.wasmBytes || 8000000);
    return fetch(FILES.wasm, { credentials: "same-origin" }).then((response) => {
      if (!response.ok) throw new Error(FILES.wasm + ": " + response.status);
      if (response.body && WebAssembly.compileStreaming && window.ReadableStream)
        return WebAssembly.compileStreaming(countedResponse(response, expected));
      return response.arrayBuffer().then((bytes) => {
        wasmShare = 1;
        progress();
        return WebAssembly.compile(bytes);
      });
    });
  }
  const compiledWasm = compileWasm();
  compiledWasm.then(() => mark("wasm compiled"), () => {});
  // The game starts once this tab holds the lock and the records are read (or known not to be).
  let startAllowed;
  const mayStart = new Promise((resolve) => { startAllowed = resolve; });

  const Module = {
    canvas: canvas,
    noInitialRun: false,
    locateFile: (path) => (path.endsWith(".data") ? FILES.data : path.endsWith(".wasm") ? FILES.wasm : path),
    // The game's log lines come through baccarat_log at their own level; these are the
    // runtime's own.
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (match) {
        dataShare = Number(match[1]) / Number(match[2]);
        progress();
      }
    },
    instantiateWasm: (imports, success) => {
      compiledWasm
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => success(instance, module)))
        .catch((error) => failed("The game could not be loaded: " + error.message));
      return {};
    },
    onFirstFrame: () => {
      stats.firstFrameAt = performance.now();
      loadingCover.classList.add("gone");
    },
    // The offline copy is fetched once the table's art is painted, not in the way of loading.
    onArtLoaded: () => {
      stats.artLoadedAt = performance.now();
      setTimeout(registerServiceWorker, 1000);
      offerInstalling();
    },
    // Atlases painted without a face they needed, painted again once it arrived.
    onArtRepainted: () => {
      stats.artRepaintedAt = performance.now();
    },
    onRuntimeInitialized: () => {
      serial(async () => {
        mark("runtime ready");
        await mayStart;
        for (const name of firstFrameFonts) writeFont(name, await fetchFont(name));
        const [w, h, ratio] = sizeCanvas();
        const started = await Module.ccall("baccarat_start", "number", ["number", "number", "number", "number"],
                                           [w, h, ratio, HANDOVER_SHARE], { async: true });
        if (!started) {
          failed(pageText("noWebgl"));
          return;
        }
        stats.startedAt = performance.now();
        mark("game started");
        guardHistory();
        readyResolve();
        tellFullscreen();
        tellStorageKept();
        // The first turn (the loading screen's first frame) runs now, not at the next animation frame.
        runTurn();
        visibilityChanged();
      });
    },
  };

  // ---- fonts after the first frame ----------------------------------------------------------

  // The Chinese and regular faces are not in the data file: a game that starts in Chinese fetches
  // its face beside the wasm and has it before the first frame; the others are fetched when the
  // game first needs them (the Chinese words painted on the felt, a language button's name), and
  // the game sets its text again as each comes. One fetch per file.
  const FONT_FOLDER = "/data/fonts/";
  const FIRST_FRAME_FONTS = { "zh-Hans": ["cjk.otf"] };
  const fontFetches = new Map();
  function fetchFont(name) {
    if (!fontFetches.has(name)) {
      const file = LATE_FONTS.get(name);
      fontFetches.set(name, !file ? Promise.resolve(null)
        : fetch(file, { credentials: "same-origin" })
          .then((response) => (response.ok ? response.arrayBuffer() : null))
          .then((bytes) => (bytes ? new Uint8Array(bytes) : null))
          .catch(() => null));
    }
    return fontFetches.get(name);
  }
  const firstFrameFonts = FIRST_FRAME_FONTS[language] || [];
  firstFrameFonts.forEach(fetchFont);
  const fontsWritten = new Set();
  function writeFont(name, bytes) {
    if (!bytes || fontsWritten.has(name)) return false;
    Module.FS.writeFile(FONT_FOLDER + name, bytes);
    fontsWritten.add(name);
    stats.fontsArrivedAt = performance.now();
    return true;
  }
  // A font that could not be fetched (the connection dropped) is asked for again a few seconds
  // later: without it a switch to Chinese would show no text.
  const FONT_RETRY_MS = 5000;
  const fontsWanted = new Set();
  function fetchLateFont(name) {
    fetchFont(name).then((bytes) => {
      if (!bytes) {
        fontFetches.delete(name);
        setTimeout(() => fetchLateFont(name), FONT_RETRY_MS);
        return;
      }
      if (writeFont(name, bytes)) send(() => Module._baccarat_fonts_arrived());
    });
  }
  function wantFont(name) {
    if (!LATE_FONTS.has(name) || fontsWanted.has(name)) return;
    fontsWanted.add(name);
    fetchLateFont(name);
  }

  function failed(text) {
    loadingNote.textContent = text;
    loadingNote.hidden = false;
  }

  // The manifest (and the home screen's icon the browser fetches with it) is named once the
  // table's art is painted: nothing of it is needed for the first frame.
  function offerInstalling() {
    if (document.querySelector('link[rel="manifest"]')) return;
    const link = document.createElement("link");
    link.rel = "manifest";
    link.href = "manifest.webmanifest";
    document.head.appendChild(link);
  }

  function registerServiceWorker() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js")
      .then(watchForUpdates)
      .catch((error) => console.warn("no offline copy: " + error));
  }

  // ---- updates -------------------------------------------------------------------------------

  // A new version's worker installs beside the running page and waits. The page offers the
  // reload between rounds only (never while cards are dealt or a save is pending), and the
  // worker takes over when the player taps it.
  const updateNotice = document.getElementById("update");
  let waitingWorker = null;

  function watchForUpdates(registration) {
    const consider = (worker) => {
      if (!worker) return;
      const installed = () => {
        if (worker.state === "installed" && navigator.serviceWorker.controller) {
          waitingWorker = worker;
          offerUpdate();
        }
      };
      worker.addEventListener("statechange", installed);
      installed();
    };
    consider(registration.waiting);
    registration.addEventListener("updatefound", () => consider(registration.installing));
    // A page kept open for long looks for a new version when it shows again.
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "visible") registration.update().catch(() => {});
    });
  }

  let offerTimer = 0;
  async function offerUpdate() {
    clearTimeout(offerTimer);
    if (!waitingWorker || !updateNotice.hidden) return;
    let betweenRounds = false;
    try {
      const answer = await window.baccarat.command("state");
      const s = answer.state || {};
      betweenRounds = s.record === "ok" && (s.scene !== "Game" || s.betting_disabled === false);
    } catch (error) {
      betweenRounds = false;
    }
    if (!betweenRounds) {
      offerTimer = setTimeout(offerUpdate, 2000);
      return;
    }
    updateNotice.hidden = false;
    stats.updateOfferedAt = performance.now();
  }

  // The browser's offer to install the game as an app, shown as the page's own button.
  const installOffer = document.getElementById("install");
  let installPrompt = null;
  window.addEventListener("beforeinstallprompt", (event) => {
    event.preventDefault();
    installPrompt = event;
    installOffer.hidden = false;
    // Offered for a moment over the table; the browser's own menu keeps the offer after.
    setTimeout(() => { installOffer.hidden = true; }, 10000);
  });
  installOffer.addEventListener("click", async () => {
    installOffer.hidden = true;
    if (!installPrompt) return;
    const prompt = installPrompt;
    installPrompt = null;
    try {
      await prompt.prompt();
    } catch (error) {
      // the browser withdrew its offer
    }
  });
  window.addEventListener("appinstalled", () => { installOffer.hidden = true; });

  updateNotice.addEventListener("click", () => {
    if (!waitingWorker) return;
    updateNotice.hidden = true;
    navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());
    waitingWorker.postMessage("baccarat-take-over");
  });

  // Each frame drawn tells the page, for the figures; so does each scene, shown at the next frame.
  let sceneToShow = null;
  Module.onSceneLoaded = (name) => { sceneToShow = name; };
  Module.onFrameDrawn = () => {
    stats.framesDrawn++;
    if (sceneToShow !== null) {
      stats.scenesShownAt[sceneToShow] = performance.now();
      sceneToShow = null;
    }
  };

  Module.onLanguage = (code) => {
    language = pageLanguage(code);
    try {
      localStorage.setItem("baccarat-language", language);
    } catch (error) {
      // the page's texts follow the browser's language next time
    }
    applyLanguage();
  };

  Module.baccaratWantFont = wantFont;
  Module.baccaratCanFullscreen = canFullscreen;
  Module.baccaratFullscreen = switchFullscreen;

  window.Module = Module;
  window.baccarat = {
    ready: ready,
    stats: stats,
    // One line of the driver's protocol; resolves to its answer as an object.
    command: (line) =>
      ready.then(() =>
        serial(async () => {
          for (const event of queued.splice(0)) event();
          const text = await Module.ccall("baccarat_command", "string", ["string"], [String(line)], { async: true });
          requestTurn();
          return JSON.parse(text);
        })),
    // A file the game wrote (a driver screenshot), as bytes.
    file: (path) => Module.FS.readFile(path),
  };

  // ---- start ---------------------------------------------------------------------------------

  (async () => {
    applyLanguage();
    setProgress(0);
    Module.baccaratDatabase = null;
    Module.baccaratRecords = null;
    Module.baccaratWrites = 0;
    Module.baccaratOpens = 0;
    Module.baccaratReach = reachRecords;
    Module.baccaratHoldOrientation = holdOrientation;
    // The drawing buffer at the size the game gives it (WebBackend::resize), before the game
    // makes its context, so that it is made once.
    const [cssWidth, cssHeight, ratio] = sizeCanvas();
    canvas.width = Math.max(1, Math.round(cssWidth * Math.min(ratio, 3)));
    canvas.height = Math.max(1, Math.round(cssHeight * Math.min(ratio, 3)));
    // The WebGL context is made while the files download; the game's request finds it made
    // (a canvas has one context). Its attributes are the game's (WebBackend), which checks them.
    canvas.getContext("webgl2", { alpha: false, depth: false, stencil: false, antialias: false, premultipliedAlpha: true,
                                  preserveDrawingBuffer: true, powerPreference: "low-power" });
    // The script loads now, beside the wasm; the game waits for the lock and the records.
    const script = document.createElement("script");
    script.src = FILES.script;
    script.onerror = () => failed(pageText("notLoaded"));
    document.body.appendChild(script);
    // The database opens beside the wait for the lock; it is read only once this tab holds it.
    const opening = openDatabase();
    await holdTabLock();
    mark("lock held");
    // When the records cannot be reached the game's own loading screen says why and tries
    // again; nothing is played or saved until they read.
    await reachRecords(opening);
    // Asked by the game once the record holds a level reached or a purchase, not at a first
    // visit: a browser grants it more readily to a site the player has used.
    Module.baccaratKeepStorage = () => {
      if (!navigator.storage || !navigator.storage.persist) return;
      navigator.storage.persist()
        .then((kept) => { stats.storageKept = kept; })
        .catch(() => { stats.storageKept = false; })
        .then(tellStorageKept);
    };
    // Kept since an earlier visit; otherwise not asked in this one yet.
    if (navigator.storage && navigator.storage.persisted) {
      navigator.storage.persisted()
        .then((kept) => { if (kept) stats.storageKept = true; })
        .catch(() => {})
        .then(tellStorageKept);
    }
    mark("records read");
    startAllowed();
  })();
})();
