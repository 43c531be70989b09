// The page around the game: sizing for portrait screens, loading progress, messages, full screen.
// The game draws its own steering buttons and talks to the page through Module.
(function () {
  "use strict";

  var $ = function (id) { return document.getElementById(id); };
  var stage = $("stage"), bar = $("bar"), loader = $("loader");

  // The picture is always 9:16: as large as the window allows above the control bar.
  function fit() {
    var barHeight = bar.getBoundingClientRect().height;
    var availW = window.innerWidth, availH = window.innerHeight - barHeight;
    var h = Math.max(160, Math.min(availH, availW * 16 / 9));
    var w = h * 9 / 16;
    stage.style.width = Math.floor(w) + "px";
    stage.style.height = Math.floor(h) + "px";
  }
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);
  fit();

  function showMessage(text) {
    $("message-text").textContent = text;
    $("message").hidden = false;
    loader.hidden = true;
  }
  $("message-reload").addEventListener("click", function () { location.reload(); });

  function showBanner(text) {
    $("banner-text").textContent = text;
    $("banner").hidden = false;
  }
  $("banner-close").addEventListener("click", function () { $("banner").hidden = true; });

  // Full screen, where the browser offers it (phones also keep portrait if they can).
  var root = document.documentElement;
  var canFull = !!(root.requestFullscreen || root.webkitRequestFullscreen);
  var fsButton = $("fullscreen");
  if (!canFull) fsButton.hidden = true;
  fsButton.addEventListener("click", function () {
    // Keys go back to the game, not to this button (Space would press it again).
    fsButton.blur();
    $("canvas").focus({ preventScroll: true });
    var inFull = document.fullscreenElement || document.webkitFullscreenElement;
    if (inFull) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var p = request.call(root);
    if (p && p.then) {
      p.then(function () {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(function () {});
      }).catch(function () {});
    }
  });
  document.addEventListener("fullscreenchange", fit);

  stage.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    showMessage("This browser cannot run Vornix: it has no WebAssembly. Please open the page in a current web browser.");
    $("message-reload").hidden = true;
    return;
  }
  if (!window.indexedDB) {
    showBanner("This browser offers no storage here (private mode?): your progress is lost when the page closes.");
  }

  var fill = $("progress-fill"), status = $("status"), progress = loader.querySelector(".progress");
  function setProgress(fraction) {
    var pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = pct + "%";
    progress.setAttribute("aria-valuenow", String(pct));
  }

  // "?dev" opens a development build, "?editor" the level editor in one, "?dev&scene=Level7" a
  // development build in that level or the menu (for timing a screen). Only these fixed switches
  // and names reach the game; nothing else of the address is passed on.
  var query = new URLSearchParams(location.search);
  var scene = query.get("scene") || "";
  var sceneOk = /^(MainMenu|Level([1-9]|[12][0-9]|30))$/.test(scene);
  var gameArguments = query.has("editor") ? ["--dev", "--scene", "LevelEditor"]
    : query.has("dev") && sceneOk ? ["--dev", "--scene", scene]
    : query.has("dev") ? ["--dev"] : [];

  var totalDeps = 0;
  window.Module = {
    canvas: $("canvas"),
    arguments: gameArguments,
    setStatus: function (text) {
      if (!text) return;
      var m = text.match(/\(([\d.]+)\/([\d.]+)\)/);
      if (m) {
        var done = parseFloat(m[1]), total = parseFloat(m[2]);
        setProgress(total > 0 ? done / total * 0.9 : 0);
        status.textContent = "Downloading " + (total / 1048576).toFixed(1) + " MB\u2026";
      } else {
        status.textContent = text.replace(/\.\.\.$/, "\u2026");
      }
    },
    monitorRunDependencies: function (left) {
      totalDeps = Math.max(totalDeps, left);
      if (left === 0) {
        setProgress(0.95);
        status.textContent = "Loading saved progress\u2026";
      }
    },
    vornixStarted: function () {
      setProgress(1);
      loader.classList.add("fade");
      setTimeout(function () { loader.hidden = true; }, 400);
      $("canvas").focus({ preventScroll: true });
    },
    vornixFatal: function (text) { showMessage(text); },
    vornixStorageProblem: function (text) { showBanner(text); },
    onAbort: function (what) { showMessage("Vornix stopped: " + what + ". Reload the page to try again."); },
    print: function (text) { console.log(text); },
    // The game logs everything to standard error; only its warnings and errors are warnings here.
    printErr: function (text) {
      if (/^error/i.test(text)) console.error(text);
      else if (/^warning/i.test(text)) console.warn(text);
      else console.log(text);
    }
  };

  window.addEventListener("error", function (e) {
    if (!loader.hidden) showMessage("Vornix could not load: " + (e.message || "unknown error") + ".");
  });

  // Offline play and installing: the service worker keeps this build's files. When a newer build
  // takes over, say so rather than swap files under a running game.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    var hadWorker = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      if (hadWorker) showBanner("A new version of Vornix is ready: reload the page to play it.");
      hadWorker = true;
    });
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.log("Offline play unavailable: " + e.message);
    });
  }

  var script = document.createElement("script");
  script.src = "vornix.js";
  script.async = true;
  script.onerror = function () { showMessage("The game files could not be downloaded. Check the connection and reload."); };
  document.body.appendChild(script);
})();
