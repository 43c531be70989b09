// The browser backend: the frame drawn into the page's canvas, keyboard, mouse and touch from the
// page, Web Audio fed by the mixer, saved data kept in IndexedDB. Every browser call of the game
// lives in this file (and the page under web/).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/App.h"
#include "engine/Backend.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Mixer.h"
#include "engine/Platform.h"
#include "engine/Translation.h"
#include "engine/backend/HeldKeys.h"
#include "engine/backend/PointerGate.h"
#include "engine/backend/web/WebMain.h"
#include "engine/render/Framebuffer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

// --- The page side -------------------------------------------------------------------------------
// JavaScript, so clang-format keeps out (it would split "!==").
// clang-format off

// Installs the runtime's helpers on Module.vornix: sound unlocked by the first gesture and
// suspended while the page is hidden, storage stores coalesced, and the page's hooks.
EM_JS(void, vornix_js_install, (), {
    var v = Module.vornix = Module.vornix || {};
    v.audio = {ctx : null, next : 0};
    v.store = {busy : false, again : false, saves : 0, failed : false};
    v.problem = function(text) {
        err(text);
        if (Module.vornixStorageProblem) Module.vornixStorageProblem(text);
    };
    var unlock = function() {
        var a = v.audio;
        try {
            if (!a.ctx) {
                var Ctx = window.AudioContext || window.webkitAudioContext;
                if (!Ctx) return;
                a.ctx = new Ctx({latencyHint : "interactive"});
            }
            if (a.ctx.state !== "running" && !document.hidden) a.ctx.resume();
        } catch (e) {
            err("Sound cannot start: " + e);
        }
    };
    ["pointerdown", "keydown", "touchend"].forEach(function(type) {
        window.addEventListener(type, unlock, true);
    });
    document.addEventListener("visibilitychange", function() {
        var ctx = v.audio.ctx;
        if (!ctx) return;
        if (document.hidden)
            ctx.suspend();
        else
            ctx.resume();
    });
    v.storeNow = function() {
        var s = v.store;
        if (s.busy) {
            s.again = true;
            return;
        }
        s.busy = true;
        FS.syncfs(false, function(e) {
            s.busy = false;
            if (e) {
                if (!s.failed) v.problem("Progress could not be saved in this browser: " + (e.message || e.code || e));
                s.failed = true;
            } else {
                s.saves++;
                s.failed = false;
            }
            if (s.again) {
                s.again = false;
                v.storeNow();
            }
        });
    };
    Module.vornixStorageIdle = function() { return !v.store.busy && !v.store.again; };
    Module.vornixSaves = function() { return v.store.saves; };
    Module.vornixFrameMs = function() { return Module.ccall("vornix_web_frame_ms", "number", [], []); };
    Module.vornixKey = function(name, down) {
        Module.ccall("vornix_web_key", null, [ "string", "number" ], [ name, down ? 1 : 0 ]);
    };
    Module.vornixScene = function() { return Module.ccall("vornix_web_scene", "string", [], []); };
    Module.vornixText = function(name) {
        var p = Module.ccall("vornix_web_text", "number", ["string"], [name]);
        return p ? UTF8ToString(p) : null;
    };
    Module.vornixShownText = function(name) {
        var p = Module.ccall("vornix_web_shown_text", "number", ["string"], [name]);
        return p ? UTF8ToString(p) : null;
    };
    Module.vornixLanguage = function() { return Module.ccall("vornix_web_language", "string", [], []); };
    Module.vornixButtons = function() {
        var list = Module.ccall("vornix_web_buttons", "string", [], []);
        return list ? list.split("\n") : [];
    };
    Module.vornixPosition = function(name) {
        var p = Module.ccall("vornix_web_position", "number", ["string"], [name]);
        if (!p) return null;
        return {x : HEAPF32[p >> 2], y : HEAPF32[(p >> 2) + 1]};
    };
    var points = function(p) {
        if (!p) return [];
        var q = p >> 2, n = HEAPF32[q], out = [];
        for (var i = 0; i < n; i++) out.push({x : HEAPF32[q + 1 + 2 * i], y : HEAPF32[q + 2 + 2 * i]});
        return out;
    };
    Module.vornixTagged = function(tag) {
        return points(Module.ccall("vornix_web_tagged", "number", ["string"], [tag]));
    };
    Module.vornixChildren = function(name) {
        return points(Module.ccall("vornix_web_children", "number", ["string"], [name]));
    };
    Module.vornixFindButton = function(name) {
        var p = Module.ccall("vornix_web_find", "number", ["string"], [name]);
        if (!p) return null;
        var q = p >> 2;
        var x = HEAPF32[q], y = HEAPF32[q + 1], w = HEAPF32[q + 2], h = HEAPF32[q + 3];
        var r = document.getElementById("canvas").getBoundingClientRect();
        return {
            x : r.left + (x + w / 2) / 1080 * r.width,
            y : r.top + (1 - (y + h / 2) / 1920) * r.height,
            width : w / 1080 * r.width,
            height : h / 1920 * r.height
        };
    };
});

// Mounts IndexedDB storage on `dir` and loads it; calls vornix_web_storage_loaded either way.
EM_JS(void, vornix_js_storage_load, (const char* dir), {
    var path = UTF8ToString(dir);
    var v = Module.vornix;
    var done = function(ok, text) {
        // The page hears of the problem before the game starts, since the call that follows starts
        // it whether or not storage works.
        if (!ok) v.problem(text);
        _vornix_web_storage_loaded(ok ? 1 : 0);
    };
    if (typeof indexedDB === "undefined" || !indexedDB) {
        // This path calls back before vornix_js_storage_load returns, so whatever the callback
        // needs has to be in place before the load is asked for.
        done(false, "This browser offers no storage (IndexedDB): progress is lost when the page closes.");
        return;
    }
    try {
        try {
            // mkdir throws when the directory already exists, which is harmless here. If the
            // directory is really absent, the mount below throws and the outer catch reports it.
            FS.mkdir(path);
        } catch (e) {
        }
        FS.mount(IDBFS, {}, path);
        // The game starts from this callback and not earlier, because until the copy into memory
        // is done its files would seem not to exist.
        FS.syncfs(true, function(e) {
            done(!e, e ? "Saved progress could not be loaded: " + (e.message || e.code || e) : "");
        });
    } catch (e) {
        done(false, "Browser storage is not available: " + (e.message || e));
    }
});

// Needs vornix_js_install to have run, as storeNow is defined there.
EM_JS(void, vornix_js_store, (), { Module.vornix.storeNow(); });

// Expects tightly packed rows of four bytes a pixel: a 540 x 960 frame is 2,073,600 bytes. The
// byte array is a view of the program's memory, made anew each time because a view kept from
// before the memory grew would no longer be valid.
EM_JS(void, vornix_js_present, (const uint8_t* pixels, int width, int height), {
    var c = document.getElementById("canvas");
    if (!c) return;
    var v = Module.vornix;
    if (!v.ctx2d || c.width !== width || c.height !== height) {
        // Setting the size clears the canvas even if the value is the same, so it is done just for
        // the first frame and when the size changes.
        c.width = width;
        c.height = height;
        v.ctx2d = c.getContext("2d", {alpha : false});
    }
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    v.ctx2d.putImageData(new ImageData(bytes, width, height), 0, 0);
});

// The canvas's place on the page in CSS pixels: left, top, width, height.
EM_JS(void, vornix_js_canvas_rect, (float* out), {
    var c = document.getElementById("canvas");
    var r = c ? c.getBoundingClientRect() : {left : 0, top : 0, width : 0, height : 0};
    var q = out >> 2;
    HEAPF32[q] = r.left;
    HEAPF32[q + 1] = r.top;
    HEAPF32[q + 2] = r.width;
    HEAPF32[q + 3] = r.height;
});

// Seconds of sound scheduled ahead of the device, or -1 while sound is not running.
EM_JS(double, vornix_js_audio_ahead, (), {
    var a = Module.vornix.audio;
    if (!a.ctx || a.ctx.state !== "running") return -1;
    return Math.max(0, a.next - a.ctx.currentTime);
});

// The caller must have seen vornix_js_audio_ahead return 0 or more, which proves that the context
// exists and runs. Each buffer starts where the previous one ends, so they join without a gap; if
// the queue has run dry, it starts 20 ms from now instead.
EM_JS(void, vornix_js_audio_push, (const float* samples, int frames, int rate), {
    var a = Module.vornix.audio;
    var ctx = a.ctx;
    var buffer = ctx.createBuffer(2, frames, rate);
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var q = samples >> 2;
    for (var i = 0; i < frames; i++) {
        // The mixer's samples alternate left and right, while Web Audio wants one array per
        // channel.
        left[i] = HEAPF32[q + 2 * i];
        right[i] = HEAPF32[q + 2 * i + 1];
    }
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    var at = Math.max(a.next, ctx.currentTime + 0.02);
    source.start(at);
    a.next = at + frames / rate;
});

// A coarse main pointer is taken to mean a finger. A browser without matchMedia counts as having
// no touch screen.
EM_JS(int, vornix_js_touch_screen, (), {
    return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

// The tallest the 9:16 picture can be on this screen, in device pixels.
EM_JS(double, vornix_js_picture_pixels, (), {
    var s = window.screen || {width : 0, height : 0};
    return Math.min(s.height, s.width * 16 / 9) * (window.devicePixelRatio || 1);
});

EM_JS(void, vornix_js_started, (), {
    if (Module.vornixStarted) Module.vornixStarted();
});

// Shows the message but stops nothing; callers have to leave or cancel the main loop themselves.
EM_JS(void, vornix_js_fatal, (const char* text), {
    var t = UTF8ToString(text);
    err(t);
    if (Module.vornixFatal) Module.vornixFatal(t);
});

// clang-format on

namespace engine {
namespace {

// Pointer positions are handed to the engine in these units whatever the frame's resolution.
// vornixFindButton has the same two numbers written out, so they must change together.
constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;
// Sound scheduled ahead: the main loop runs at the page's frame rate and may stutter.
constexpr double kAudioAheadSeconds = 0.1;
// The least that is mixed for a running device, so that a nearly full queue is not topped up with
// tiny buffers.
constexpr int kAudioChunkFrames = 1024;
// HeldKeys sources: keyboard codes are hashed below this; the page's on-screen controls above.
constexpr uint64_t kPageControlSource = uint64_t{1} << 40;

std::optional<Key> KeyForCode(std::string_view code) {
    struct Entry {
        std::string_view code;
        Key key;
    };
    static constexpr Entry kKeys[] = {
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"Space", Key::Space},
        {"Enter", Key::Return},
        {"NumpadEnter", Key::Return},
        {"Escape", Key::Escape},
        {"KeyG", Key::G},
        {"KeyQ", Key::Q},
        {"KeyW", Key::W},
        {"Digit1", Key::Num1},
        {"Numpad1", Key::Num1},
        {"Digit2", Key::Num2},
        {"Numpad2", Key::Num2},
        {"Digit3", Key::Num3},
        {"Numpad3", Key::Num3},
        {"Digit4", Key::Num4},
        {"Numpad4", Key::Num4},
        {"Delete", Key::Delete},
        {"Backspace", Key::Delete},
        {"ControlLeft", Key::Ctrl},
        {"ControlRight", Key::Ctrl},
        {"MetaLeft", Key::Ctrl},
        {"MetaRight", Key::Ctrl},
        {"ShiftLeft", Key::Shift},
        {"ShiftRight", Key::Shift},
        {"F11", Key::F11},
    };
    for (const Entry& e : kKeys)
        if (e.code == code) return e.key;
    // The other letters by their own names ("KeyA" is A), for keys the player chooses.
    if (code.size() == 4 && code.starts_with("Key")) return KeyFromName(code.substr(3));
    return std::nullopt;
}

// Gives each code its own source although several share a Key: with ArrowLeft and KeyA both down,
// releasing one is reported to HeldKeys apart from the other.
uint64_t CodeSource(std::string_view code) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a, kept below the page-control range
    // The cast keeps bytes above 127 from being sign-extended, which would alter the upper bits of
    // the hash.
    for (char c : code) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h % kPageControlSource;
}

class WebBackend;

// The page's one running app. The browser calls back into plain functions (storage loaded, the
// frame, the page's hooks), so they find the app here.
struct WebSession {
    // Owned here because RunInBrowser returns while the page goes on calling in.
    std::unique_ptr<App> app;
    std::function<void(Engine&)> started;
    WebBackend* backend = nullptr;  // the app's backend while it is initialised
    std::array<float, 4> rect{};    // answers to the page's hooks live until the next call
    std::vector<float> points;      // count, then x and y of each
    // Running average in milliseconds, updated by BrowserFrame.
    double frameMs = 0;
    // Shared by the scene, buttons and text hooks, so the page must copy one answer before it asks
    // for the next.
    std::string text;
};

WebSession& Session() {
    static WebSession session;
    return session;
}

// Browser callbacks only record what happened, in pending_ and hidden_; PollEvents passes it to
// the engine, so input reaches the game at one point of the frame. Init gives the object's address
// to the browser, so it must stay put until Shutdown removes the listeners.
class WebBackend final : public Backend {
public:
    ~WebBackend() override { Shutdown(); }

    bool Init(const AppOptions&, std::string*) override {
        const char* canvas = "#canvas";
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnKey);
        // Presses count only on the canvas, but releases and moves are heard on the whole window,
        // so a drag that leaves the canvas still gets its end.
        emscripten_set_mousedown_callback(canvas, this, false, OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnMouse);
        // Touch events keep going to the element where the finger came down, so listening on the
        // canvas is enough even when the finger slides off it.
        emscripten_set_touchstart_callback(canvas, this, false, OnTouch);
        emscripten_set_touchmove_callback(canvas, this, false, OnTouch);
        emscripten_set_touchend_callback(canvas, this, false, OnTouch);
        emscripten_set_touchcancel_callback(canvas, this, false, OnTouch);
        emscripten_set_visibilitychange_callback(this, false, OnVisibility);
        // The callback reports changes only, so a page opened in a background tab needs its state
        // read once here.
        EmscriptenVisibilityChangeEvent visibility{};
        if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
            hidden_ = visibility.hidden;
        Platform::SetTouchScreen(vornix_js_touch_screen() != 0);
        Session().backend = this;
        last_ = emscripten_get_now();
        initialised_ = true;
        return true;
    }

    void PollEvents(Engine& engine) override {
        // The canvas's place is asked for at most once per call, and not at all without pointer
        // events, as the query can force the browser to lay out the page.
        bool haveRect = false;
        for (const Pending& p : pending_) {
            switch (p.kind) {
                case Pending::Kind::KeyDown:
                    held_.Press(engine, p.source, p.key);
                    break;
                case Pending::Kind::KeyUp:
                    held_.Release(engine, p.source);
                    break;
                case Pending::Kind::Pointer:
                    if (!haveRect) {
                        vornix_js_canvas_rect(rect_.data());
                        haveRect = true;
                    }
                    Pointer(engine, p.pointer, p.x, p.y);
                    break;
            }
        }
        pending_.clear();
        // Compares the page's latest state with what the engine was last told, so hiding and
        // showing again between two polls pauses nothing.
        if (hidden_ != paused_) {
            paused_ = hidden_;
            // The release of a key may go to another tab or window while the page is hidden;
            // without this the key would still count as held on return.
            if (paused_) held_.ReleaseAll(engine);
            engine.AppPause(paused_);
        }
    }

    double FrameSeconds() override {
        const double now = emscripten_get_now();
        double seconds = (now - last_) / 1000.0;
        last_ = now;
        // The time since Init includes whatever loading came between, so the first frame is given
        // a nominal length instead.
        if (first_) {
            first_ = false;
            seconds = 1.0 / 60.0;
        }
        return seconds > 0 ? seconds : 0;
    }

    void Present(const Framebuffer& frame) override {
        vornix_js_present(frame.Bytes(), frame.Width(), frame.Height());
    }

    // Tops up the sound scheduled on the device, or, with no device running, mixes as many frames
    // as the time that passed and throws them away.
    void PumpAudio(Mixer& mixer, double frameSeconds) override {
        const double ahead = vornix_js_audio_ahead();
        int frames = 0;
        if (ahead < 0) {
            // Sound not started yet (no gesture) or suspended: keep playback moving with time
            // (the gap after a hidden page is not caught up in one go).
            owed_ += std::min(frameSeconds, 0.25) * Mixer::kSampleRate;
            // Whole frames are mixed and the fraction is carried over: with 735.4 owed, 735 are
            // mixed and 0.4 waits for the next call, so playback does not drift from the clock.
            frames = static_cast<int>(owed_);
            owed_ -= frames;
        } else if (ahead < kAudioAheadSeconds) {
            // Mixes what is lacking: with 0.04 s queued, 0.06 s worth of frames, rounded up and
            // raised to the chunk size if smaller.
            frames = static_cast<int>(std::ceil((kAudioAheadSeconds - ahead) * Mixer::kSampleRate));
            frames = std::max(frames, kAudioChunkFrames);
        }
        if (frames <= 0) return;
        const size_t samples = static_cast<size_t>(frames) * Mixer::kChannels;
        if (scratch_.size() < samples) scratch_.resize(samples);
        // Runs even when the result is dropped, since mixing is what moves the sounds forward;
        // otherwise they would all wait for the first gesture.
        mixer.Mix(scratch_.data(), frames);
        if (ahead >= 0) vornix_js_audio_push(scratch_.data(), frames, Mixer::kSampleRate);
    }

    void Shutdown() override {
        // The destructor calls this too, so a second call has to do nothing.
        if (!initialised_) return;
        initialised_ = false;
        // Removes every listener registered through Emscripten's HTML5 interface on the page, not
        // just those of this object.
        emscripten_html5_remove_all_event_listeners();
        if (Session().backend == this) Session().backend = nullptr;
    }

    const char* Name() const override { return "web"; }

    // The page's on-screen controls.
    void PageKey(Key key, bool down) {
        // Takes the same queue as the keyboard, so the order of events is kept. The source has its
        // own range, so an on-screen control and a keyboard key for the same Key are held
        // independently.
        pending_.push_back({down ? Pending::Kind::KeyDown : Pending::Kind::KeyUp, key,
                            kPageControlSource + static_cast<uint64_t>(key)});
    }

private:
    // One recorded event: key and source matter for the key kinds, pointer, x and y for Pointer.
    struct Pending {
        enum class Kind { KeyDown, KeyUp, Pointer };
        Kind kind;
        Key key = Key::Count;
        uint64_t source = 0;
        InputEventType pointer = InputEventType::PointerMove;
        float x = 0, y = 0;  // client (CSS) pixels
    };

    // Returning true cancels the browser's own action for the key.
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
        auto* self = static_cast<WebBackend*>(user);
        const auto key = KeyForCode(e->code);
        if (!key) return false;
        // Auto-repeat is not queued, since the key is already held, but it is still consumed
        // below; otherwise holding an arrow would scroll the page.
        if (!e->repeat) {
            const auto kind =
                type == EMSCRIPTEN_EVENT_KEYDOWN ? Pending::Kind::KeyDown : Pending::Kind::KeyUp;
            self->pending_.push_back({kind, *key, CodeSource(e->code)});
        }
        // The browser keeps F11 (its own full screen); arrows and space must not scroll the page.
        return *key != Key::F11;
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
        auto* self = static_cast<WebBackend*>(user);
        // Button 0 is the main one. Moves skip the test because their button field says nothing
        // about which button is down.
        if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return false;
        const InputEventType kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEventType::PointerDown
                                    : type == EMSCRIPTEN_EVENT_MOUSEUP
                                        ? InputEventType::PointerUp
                                        : InputEventType::PointerMove;
        self->QueuePointer(kind, static_cast<float>(e->clientX), static_cast<float>(e->clientY));
        // Moves and releases come from the whole window, so they are left for the rest of the page
        // to use.
        return kind == InputEventType::PointerDown;
    }

    // The first finger down is the pointer until it lifts.
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
        auto* self = static_cast<WebBackend*>(user);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The list also holds fingers that merely rest on the screen; isChanged marks those
            // this event is about.
            if (!t.isChanged) continue;
            const float x = static_cast<float>(t.clientX), y = static_cast<float>(t.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                // A second finger is ignored and does not take over later. If 5 goes down, then 6,
                // and 5 lifts, the pointer is released; moves of 6 match nothing, and the next new
                // touch becomes the pointer.
                if (self->touch_) continue;
                self->touch_ = t.identifier;
                self->QueuePointer(InputEventType::PointerDown, x, y);
            } else if (self->touch_ && *self->touch_ == t.identifier) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    self->QueuePointer(InputEventType::PointerMove, x, y);
                } else {
                    // Both touchend and touchcancel come here, so an interrupted touch also ends
                    // its press.
                    self->touch_.reset();
                    self->QueuePointer(InputEventType::PointerUp, x, y);
                }
            }
        }
        // Consuming touches stops scrolling and zooming, and also the mouse events browsers make
        // up after a touch, which would repeat the press.
        return true;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
        static_cast<WebBackend*>(user)->hidden_ = e->hidden;
        return false;
    }

    void QueuePointer(InputEventType type, float x, float y) {
        Pending p{Pending::Kind::Pointer};
        p.pointer = type;
        p.x = x;
        p.y = y;
        pending_.push_back(p);
    }

    // Client pixels to canvas units (origin bottom left). Presses outside the canvas are dropped;
    // moves and the release of a press inside it are clamped to its edge.
    void Pointer(Engine& engine, InputEventType type, float clientX, float clientY) {
        const float w = rect_[2], h = rect_[3];
        // A canvas without area, such as one not laid out, would mean dividing by zero.
        if (w <= 0 || h <= 0) return;
        // With the canvas at left 100, top 0 and 540 x 960 in size, a click at (370, 240) gives u
        // = 0.5 and v = 0.25, which is (540, 1440) in canvas units once y is flipped.
        const float u = (clientX - rect_[0]) / w, v = (clientY - rect_[1]) / h;
        const bool inside = u >= 0 && u <= 1 && v >= 0 && v <= 1;
        // The gate gets the test made before clamping; afterwards every point would seem to be
        // inside.
        if (!gate_.Pass(type, inside)) return;
        const Vec2 p{std::clamp(u, 0.0f, 1.0f) * kCanvasWidth,
                     (1 - std::clamp(v, 0.0f, 1.0f)) * kCanvasHeight};
        engine.Input().Queue({type, Key::Count, p});
    }

    std::vector<Pending> pending_;
    HeldKeys held_;
    // Refreshed by PollEvents before the first pointer event it handles; Pointer relies on that.
    std::array<float, 4> rect_{};
    std::optional<long> touch_;
    PointerGate gate_;
    // hidden_ is what the page last reported, paused_ what the engine was last told.
    bool hidden_ = false, paused_ = false;
    bool initialised_ = false, first_ = true;
    double last_ = 0;
    // Sample frames due while no sound device runs, with the fraction carried between calls.
    double owed_ = 0;
    std::vector<float> scratch_;
};

// Writes under the data directory start a store; others stay in memory. The length test leaves out
// the directory's own path.
void OnWrite(const std::string& path) {
    const std::string& dir = Files::DataDir();
    if (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0) vornix_js_store();
}

void BrowserFrame() {
    WebSession& s = Session();
    if (!s.app) return;
    // Times Step alone, without the wait for the next frame. Each frame moves the average a
    // twentieth of the way: from 0, with steady 10 ms frames, it reads 0.5, then 0.975.
    const double start = emscripten_get_now();
    const bool more = s.app->Step();
    // The cost of a frame in milliseconds, smoothed, for the page and its test.
    s.frameMs += (emscripten_get_now() - start - s.frameMs) * 0.05;
    if (more) return;
    // Cancelled before Finish, so that no further frame steps an app that has ended.
    emscripten_cancel_main_loop();
    s.app->Finish();
    Log::Info("The game has ended");
    vornix_js_fatal("The game has ended. Reload the page to play again.");
}

}  // namespace

void FitResolutionToScreen(AppOptions& options) {
    // Rows in steps of 16 keep 9:16 exact.
    const double pixels = vornix_js_picture_pixels();
    // For 1334 pixels, 83.375 rounds to 83 steps, giving 1328 rows and a width of 747. An unknown
    // screen size gets the minimum, and both limits are multiples of 16 too, so the width below
    // divides evenly.
    const int rows = pixels > 0 ? static_cast<int>(std::lround(pixels / 16)) * 16 : 960;
    options.height = std::clamp(rows, 960, 1920);
    options.width = options.height * 9 / 16;
}

std::unique_ptr<Backend> MakeWebBackend() {
    return std::make_unique<WebBackend>();
}

void RunInBrowser(std::unique_ptr<App> app, std::function<void(Engine&)> started) {
    // Stored before the load is started, because without IndexedDB the load calls
    // vornix_web_storage_loaded at once, and that needs both the app and the callback.
    Session().app = std::move(app);
    Session().started = std::move(started);
    // Comes before the load, which reports its problems through the helpers installed here.
    vornix_js_install();
    vornix_js_storage_load(Files::DataDir().c_str());
}

}  // namespace engine

// --- Called by the page --------------------------------------------------------------------------

extern "C" {

EMSCRIPTEN_KEEPALIVE void vornix_web_storage_loaded(int ok) {
    using namespace engine;
    WebSession& s = Session();
    // Without storage the game still runs; the page has said that progress will not last.
    if (ok) Files::SetWriteHook(OnWrite);
    // Filled by Start on failure; it stays empty when there is no app.
    std::string error;
    if (!s.app || !s.app->Start(&error)) {
        vornix_js_fatal(("The game cannot start: " + error).c_str());
        return;
    }
    // Runs after a successful start but before the page is told and before the first frame.
    if (s.started) s.started(s.app->GetEngine());
    vornix_js_started();
    // A rate of 0 follows the browser's animation frames, and the last 0 makes the call return
    // instead of unwinding the stack.
    emscripten_set_main_loop(BrowserFrame, 0, 0);
}

EMSCRIPTEN_KEEPALIVE void vornix_web_key(const char* name, int down) {
    using namespace engine;
    // A null or unknown name is ignored, and so is a key that comes before the backend is
    // initialised or after its shutdown.
    const auto key = KeyFromName(name ? name : "");
    if (key && Session().backend) Session().backend->PageKey(*key, down != 0);
}

EMSCRIPTEN_KEEPALIVE double vornix_web_frame_ms() {
    return engine::Session().frameMs;
}

EMSCRIPTEN_KEEPALIVE const char* vornix_web_scene() {
    using namespace engine;
    Engine* e = Engine::Current();
    // Copied into the session so that the pointer stays good after this function returns; with no
    // engine the answer is an empty text.
    Session().text = e ? e->ActiveSceneName() : "";
    return Session().text.c_str();
}

// The canvas rectangle (x, y, width, height in canvas units) of an active UI object, or null.
EMSCRIPTEN_KEEPALIVE const float* vornix_web_find(const char* name) {
    using namespace engine;
    Engine* e = Engine::Current();
    Object* o = e && name ? e->FindByName(name) : nullptr;
    const UIRect* r = o ? o->GetComponent<UIRect>() : nullptr;
    if (!r) return nullptr;
    const Rect c = r->CanvasRect();
    // The order x, y, width, height is what vornixFindButton reads back.
    Session().rect = {c.x, c.y, c.w, c.h};
    return Session().rect.data();
}

// Names of the active objects with a pressable button, one per line.
EMSCRIPTEN_KEEPALIVE const char* vornix_web_buttons() {
    using namespace engine;
    std::string& out = Session().text;
    out.clear();
    if (Engine* e = Engine::Current()) {
        for (const Button* b : e->FindAll<Button>()) {
            if (!b->IsActiveAndEnabled() || !b->interactable) continue;
            // The separator goes between names and not after the last, so splitting on it yields
            // no empty entry.
            if (!out.empty()) out += '\n';
            out += b->Owner().name;
        }
    }
    return out.c_str();
}

// The world position (x, y) of an active object, or null.
EMSCRIPTEN_KEEPALIVE const float* vornix_web_position(const char* name) {
    using namespace engine;
    Engine* e = Engine::Current();
    const Object* o = e && name ? e->FindByName(name) : nullptr;
    if (!o) return nullptr;
    const Vec3 p = o->transform.Position();
    // Borrows the four-float answer buffer; the page reads just the first two values.
    Session().rect = {p.x, p.y, p.z, 0};
    return Session().rect.data();
}

// World positions (x, y) of the active objects with a tag: count, then the pairs.
EMSCRIPTEN_KEEPALIVE const float* vornix_web_tagged(const char* tag) {
    using namespace engine;
    std::vector<float>& out = Session().points;
    // Reserves the slot for the count, which is written once the pairs are in. With no engine, tag
    // or match the page gets a count of 0, not null.
    out.assign(1, 0);
    if (Engine* e = Engine::Current(); e && tag) {
        for (const Object* o : e->FindAllByTag(tag)) {
            const Vec3 p = o->transform.Position();
            out.insert(out.end(), {p.x, p.y});
        }
    }
    // Three objects make 1 + 6 = 7 floats, and (7 - 1) / 2 = 3. The pointer is taken after the
    // last insert, since growing may move the storage.
    out[0] = static_cast<float>((out.size() - 1) / 2);
    return out.data();
}

// World positions of the active direct children of an active object: count, then the pairs.
EMSCRIPTEN_KEEPALIVE const float* vornix_web_children(const char* name) {
    using namespace engine;
    std::vector<float>& out = Session().points;
    out.assign(1, 0);
    Engine* e = Engine::Current();
    if (const Object* o = e && name ? e->FindByName(name) : nullptr) {
        for (const auto& child : o->Children()) {
            // Tests the child's own flag, as the parent was looked up among active objects.
            if (!child->ActiveSelf()) continue;
            const Vec3 p = child->transform.Position();
            out.insert(out.end(), {p.x, p.y});
        }
    }
    out[0] = static_cast<float>((out.size() - 1) / 2);
    return out.data();
}

// The text of the label on an active object (or under it), or null.
EMSCRIPTEN_KEEPALIVE const char* vornix_web_text(const char* name) {
    using namespace engine;
    Engine* e = Engine::Current();
    Object* o = e && name ? e->FindByName(name) : nullptr;
    const Label* label = o ? o->GetComponentInChildren<Label>(false) : nullptr;
    if (!label) return nullptr;
    // The copy keeps the answer readable even if the game changes or destroys the label
    // afterwards.
    Session().text = label->text;
    return Session().text.c_str();
}

// The same label's text as the player reads it, in the shown language.
EMSCRIPTEN_KEEPALIVE const char* vornix_web_shown_text(const char* name) {
    using namespace engine;
    const char* text = vornix_web_text(name);
    if (!text) return nullptr;
    Session().text = Translation::Translate(Session().text);
    return Session().text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vornix_web_language() {
    return engine::Translation::Language().c_str();
}

}  // extern "C"
