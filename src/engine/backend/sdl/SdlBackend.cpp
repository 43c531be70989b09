// The desktop backend: an SDL2 window showing the frame letterboxed at 9:16, keyboard, mouse,
// touch and game controllers as engine input, and the mixer fed into a queued audio device.
// Every SDL call of the game lives in this file.
#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Backend.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Mixer.h"
#include "engine/backend/HeldKeys.h"
#include "engine/backend/PointerGate.h"
#include "engine/render/Framebuffer.h"

namespace engine {
namespace {

// Carries input, time, picture and sound between SDL and the engine. MakeDesktopBackend starts
// SDL's video part and hands out the backend; Init then opens the window and renderer, which the
// later calls rely on. PollEvents turns SDL events into queued engine input through held_ and
// gate_, FrameSeconds paces and measures frames, Present draws one, and PumpAudio tops up the
// sound queue. Controllers and sound are opened late, on the second poll and the first pump.
// Shutdown takes everything down in dependency order and may run twice.
constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;
// Both the pace of the frame limiter and the length reported for the first frame, which has no
// earlier frame to measure from.
constexpr double kLimitedFrameSeconds = 1.0 / 60.0;
// Sound queued ahead of the device: enough to ride out a slow frame, little enough to stay in sync.
constexpr double kAudioAheadSeconds = 0.08;
// Stick deflection, out of about 32767, that counts as a press; it is let go at half of this,
// 8000.
constexpr int kStickThreshold = 16000;

// Points stderr at /dev/null for its lifetime and puts it back afterwards.
class QuietStderr {
public:
    // Text already buffered is flushed first, so it still reaches the real stderr. The redirection
    // is for the whole process, so other threads' messages vanish too while this object lives.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only if the old descriptor was saved, since otherwise the destructor could not
        // bring stderr back. After dup2, descriptor 2 refers to /dev/null by itself and the extra
        // one can be closed.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Whatever was buffered during the quiet time is flushed into /dev/null before the real
        // stderr returns; otherwise it would show up later.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// SDL objects owned through unique_ptr with their destroy function.
template <auto Destroy>
struct SdlDeleter {
    // The destroy function is a template argument, so the deleter holds no state. unique_ptr does
    // not call it for a null pointer.
    template <class T>
    void operator()(T* p) const {
        Destroy(p);
    }
};
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_FreeSurface>>;
using ControllerPtr = std::unique_ptr<SDL_GameController, SdlDeleter<SDL_GameControllerClose>>;

// A rectangle in whatever unit the caller measured its area in: output pixels for Present, window
// coordinates for ToCanvas. All zeros means there is nothing to draw or hit.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// The largest rectangle of the frame's aspect centred in the area; the rest is black bars.
Box Letterbox(int areaW, int areaH, int frameW, int frameH) {
    // A size of zero would divide by zero below; the empty box tells ToCanvas that no point is
    // inside.
    if (areaW <= 0 || areaH <= 0 || frameW <= 0 || frameH <= 0) return {};
    const float aspect = static_cast<float>(frameW) / static_cast<float>(frameH);
    // Tries the full width first and falls back to the full height if that is too tall. A
    // 1080x1920 frame in a 1920x1080 area would need a height of about 3413, so h becomes 1080, w
    // 607.5 and the left bar 656.25.
    float w = static_cast<float>(areaW), h = w / aspect;
    if (h > static_cast<float>(areaH)) {
        h = static_cast<float>(areaH);
        w = h * aspect;
    }
    return {(static_cast<float>(areaW) - w) / 2, (static_cast<float>(areaH) - h) / 2, w, h};
}

SDL_Rect Rounded(const Box& box) {
    return {static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
            static_cast<int>(std::lround(box.w)), static_cast<int>(std::lround(box.h))};
}

// How the finished frame reaches the window. Without a GPU the GL renderer is a software driver
// that costs more to load than the whole game's start and draws nothing the game did not already
// draw, so the frame goes straight into the window's own pixels. VORNIX_PRESENT=gpu or window
// chooses either way.
// Whether a window manager looks after the window. Without one nobody answers SDL's full-screen
// request: SDL takes the window for screen-sized while the X window keeps its size, and only a
// strip of the picture shows. Xlib is looked up at run time, as SDL itself loads it.
bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return true;
    const auto intern =
        reinterpret_cast<decltype(&XInternAtom)>(SDL_LoadFunction(xlib, "XInternAtom"));
    const auto property = reinterpret_cast<decltype(&XGetWindowProperty)>(
        SDL_LoadFunction(xlib, "XGetWindowProperty"));
    const auto release = reinterpret_cast<decltype(&XFree)>(SDL_LoadFunction(xlib, "XFree"));
    bool found = true;
    if (intern && property && release) {
        Display* display = info.info.x11.display;
        const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", True);
        found = false;
        if (check != None) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (property(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success)
                found = count == 1;
            if (data) release(data);
        }
    }
    SDL_UnloadObject(xlib);
    return found;
#else
    (void)window;
    return true;
#endif
}

bool PresentThroughGpu() {
    if (const char* choice = std::getenv("VORNIX_PRESENT")) {
        const std::string c = choice;
        if (c == "gpu") return true;
        if (c == "window") return false;
        Log::Warning("VORNIX_PRESENT is \"" + c + "\": use gpu or window; choosing by the machine");
    }
#if defined(__linux__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

std::optional<Key> KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_g:
            return Key::G;
        case SDLK_q:
            return Key::Q;
        case SDLK_w:
            return Key::W;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Num1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Num2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Num3;
        case SDLK_4:
        case SDLK_KP_4:
            return Key::Num4;
        case SDLK_DELETE:
        case SDLK_BACKSPACE:
            return Key::Delete;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LGUI:
        case SDLK_RGUI:
            return Key::Ctrl;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_F11:
            return Key::F11;
        default:
            // The other letters by their own names, for keys the player chooses.
            if (code >= SDLK_a && code <= SDLK_z) {
                const char name[2] = {static_cast<char>(code - SDLK_a + 'A'), 0};
                return KeyFromName(name);
            }
            return std::nullopt;
    }
}

std::optional<Key> KeyFor(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Return;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

// Input source numbers for HeldKeys: keyboard keys are their keycode; controller parts carry the
// controller's instance id, with the top bit set.
uint64_t KeyboardSource(SDL_Keycode code) {
    // Going through uint32_t keeps a keycode with its high bit set from being sign-extended into
    // bit 63, which marks controller sources.
    return static_cast<uint32_t>(code);
}
// Packs the part into bits 0 to 15 and the instance id into bits 16 to 47. Controller 2 with part
// 0x100 gives 0x8000000000020100. Buttons use their own small numbers, and the stick directions
// use 0x100 and 0x101, above any 8-bit button number.
uint64_t ControllerSource(SDL_JoystickID id, int part) {
    return (uint64_t{1} << 63) | (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 16) |
           static_cast<uint16_t>(part);
}
// Undoes the packing of ControllerSource; the mask drops the marker bit, which the shift has moved
// to bit 47. The first test keeps keyboard sources from matching a controller id.
bool FromController(uint64_t source, SDL_JoystickID id) {
    return (source >> 63) && static_cast<SDL_JoystickID>((source >> 16) & 0xFFFFFFFFu) == id;
}

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override { Shutdown(); }

    bool Init(const AppOptions& options, std::string* error) override {
        int width = options.width, height = options.height;
        // A script names frames, so its frames must be the same length as headless to replay alike.
        if (!options.script.empty()) scriptedFrameSeconds_ = options.frameTime;
        FitToDisplay(width, height);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        window_.reset(SDL_CreateWindow("Vornix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window_) return Fail(error, "cannot open a window");
        SDL_SetWindowMinimumSize(window_.get(), 180, 320);
        // The black first frame: the window shows nothing undefined while the menu is built.
        if (!PresentThroughGpu() && OpenWindowPixels()) {
            limitFrames_ = true;
            Log::Info("Window " + std::to_string(width) + "x" + std::to_string(height) +
                      ", drawn into the window's own pixels: frames limited to 60 per second");
        } else {
            if (!OpenRenderer(error)) return false;
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_.get(), &info);
            limitFrames_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0;
            Log::Info("Window " + std::to_string(width) + "x" + std::to_string(height) +
                      ", renderer " + (info.name ? info.name : "?") +
                      (limitFrames_ ? ", no vsync: frames limited to 60 per second" : ", vsync"));
            SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer_.get());
            SDL_RenderPresent(renderer_.get());
        }

        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    void PollEvents(Engine& engine) override {
        // Scanning for controllers waits for the second poll, after the first frame went on
        // screen; the ones already plugged in arrive as added devices in that same poll.
        if (!controllersTried_ && polled_) {
            // Set before the attempt, so a failure is reported once and not retried on each poll.
            controllersTried_ = true;
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
                Log::Warning(std::string("Game controllers unavailable: ") + SDL_GetError());
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(engine, e);
        polled_ = true;
        // Judged after the whole queue is drained, so focus lost and regained within one poll
        // causes no pause. The engine hears only of changes.
        const bool paused = minimized_ || !focused_;
        if (paused != paused_) {
            paused_ = paused;
            // The key releases are queued before the engine is told of the pause, so no key stays
            // down across it.
            if (paused) held_.ReleaseAll(engine);
            engine.AppPause(paused);
        }
    }

    double FrameSeconds() override {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        if (limitFrames_ || minimized_) {
            // Sleep to the frame's deadline, on a fixed beat: a sleep wakes some tens of
            // microseconds late, and the next deadline does not move with it, so the pace stays
            // even without spinning on the clock. Far behind (a stall), the beat starts again.
            const auto period = static_cast<Uint64>(freq * kLimitedFrameSeconds);
            const Uint64 now = SDL_GetPerformanceCounter();
            if (deadline_ == 0 || now > deadline_ + period) deadline_ = last_ + period;
            if (now < deadline_)
                std::this_thread::sleep_for(std::chrono::nanoseconds(
                    static_cast<int64_t>(static_cast<double>(deadline_ - now) / freq * 1e9)));
            deadline_ += period;
        } else {
            deadline_ = 0;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        double seconds = static_cast<double>(now - last_) / freq;
        last_ = now;
        if (firstFrame_) {
            firstFrame_ = false;
            seconds = kLimitedFrameSeconds;
        }
        // A driver may claim vsync and not wait (some virtual displays): fall back to the limiter.
        if (!limitFrames_ && !minimized_) {
            fastFrames_ = seconds < 0.004 ? fastFrames_ + 1 : 0;
            if (fastFrames_ > 30) {
                limitFrames_ = true;
                Log::Info("Vsync does not pace frames here: frames limited to 60 per second");
            }
        }
        return scriptedFrameSeconds_ > 0 ? scriptedFrameSeconds_ : seconds;
    }

    bool WantsFrames() const override { return !minimized_; }

    void Present(const Framebuffer& frame) override {
        frameW_ = frame.Width();
        frameH_ = frame.Height();
        if (renderer_)
            PresentThroughRenderer(frame);
        else
            PresentIntoWindow(frame);
    }

    void PumpAudio(Mixer& mixer, double frameSeconds) override {
        // Probing the sound drivers is slow: it waits until the first frame is on screen, and
        // nothing was queued before then, so the first sound is not cut.
        if (!audioTried_) {
            audioTried_ = true;
            OpenAudio();
        }
        int frames = 0;
        if (audio_ != 0) {
            const Uint32 bytesPerFrame = sizeof(float) * Mixer::kChannels;
            const int queued = static_cast<int>(SDL_GetQueuedAudioSize(audio_) / bytesPerFrame);
            // Only the shortfall is mixed. If the queue should hold 3840 frames and 3000 are still
            // waiting, 840 are added; a full queue gives zero or less and returns below.
            frames = static_cast<int>(kAudioAheadSeconds * Mixer::kSampleRate) - queued;
        } else {
            // No device: keep playback positions moving with real time (a long stall is not
            // caught up in one go).
            owed_ += std::min(frameSeconds, 0.25) * Mixer::kSampleRate;
            // The fraction of a frame left by the cast stays in owed_ for the next call, so
            // rounding does not make the positions drift.
            frames = static_cast<int>(owed_);
            owed_ -= frames;
        }
        if (frames <= 0) return;
        const size_t samples = static_cast<size_t>(frames) * Mixer::kChannels;
        // The buffer only grows, so steady playback does not allocate. Without a device it is
        // still mixed into, and the result is dropped.
        if (scratch_.size() < samples) scratch_.resize(samples);
        mixer.Mix(scratch_.data(), frames);
        if (audio_ != 0 && SDL_QueueAudio(audio_, scratch_.data(),
                                          static_cast<Uint32>(samples * sizeof(float))) != 0)
            Log::Warning(std::string("Sound dropped: ") + SDL_GetError());
    }

    void Shutdown() override {
        controllers_.clear();
        if (audio_ != 0) SDL_CloseAudioDevice(audio_);
        audio_ = 0;
        texture_.reset();
        renderer_.reset();
        frameSurface_.reset();
        staging_.reset();
        window_.reset();
        if (!quit_) SDL_Quit();
        quit_ = true;
    }

    const char* Name() const override { return "sdl"; }

private:
    // Reads SDL_GetError right away, so call it directly after the failed SDL call. It returns
    // false so that Init can return its result.
    static bool Fail(std::string* error, const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    }

    // A portrait window 85% of the display's usable height, or the requested size if that fits.
    static void FitToDisplay(int& width, int& height) {
        SDL_Rect usable{};
        // If the display cannot be measured, the requested size stays as it is.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
        const int h = usable.h * 85 / 100;
        // A height under half the target is replaced as well. With 1080 usable pixels the target
        // is 918, so a request of 1080x1920 becomes 516x918, and one 400 high is enlarged to the
        // same size.
        if (height > h || height < h / 2) {
            height = h;
            width = h * 9 / 16;
        }
        // On a narrow display the width decides, and the height follows at 16:9.
        if (width > usable.w) {
            width = usable.w;
            height = width * 16 / 9;
        }
    }

    bool OpenRenderer(std::string* error) {
        // Prefer the GPU with vsync, then any renderer with vsync, then whatever exists.
        constexpr Uint32 kRendererChoices[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                                               SDL_RENDERER_PRESENTVSYNC, 0};
        for (const Uint32 flags : kRendererChoices) {
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
            if (renderer_) return true;
        }
        return Fail(error, "cannot draw into the window");
    }

    // The window's own pixel buffer (shared memory with the display server), shown black.
    bool OpenWindowPixels() {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (!surface) {
            Log::Info(std::string("No window pixels (") + SDL_GetError() + "): using a renderer");
            return false;
        }
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window_.get());
        return true;
    }

    void PresentThroughRenderer(const Framebuffer& frame) {
        if (!texture_ || textureW_ != frameW_ || textureH_ != frameH_) {
            texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, frameW_, frameH_));
            if (!texture_) {
                Log::Error(std::string("Cannot create the frame texture: ") + SDL_GetError());
                return;
            }
            SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
            textureW_ = frameW_;
            textureH_ = frameH_;
        }
        SDL_UpdateTexture(texture_.get(), nullptr, frame.Bytes(), frameW_ * 4);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH);
        const SDL_Rect dest = Rounded(Letterbox(outW, outH, frameW_, frameH_));
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dest);
        SDL_RenderPresent(renderer_.get());
    }

    // The frame converted into the window's pixel format; resized smoothly when the window is
    // not the frame's size, with black bars around it.
    void PresentIntoWindow(const Framebuffer& frame) {
        SDL_Surface* pixels = SDL_GetWindowSurface(window_.get());  // remade after a resize
        if (!pixels) {
            if (!windowPixelsLost_)
                Log::Error(std::string("Window pixels lost: ") + SDL_GetError());
            windowPixelsLost_ = true;
            return;
        }
        windowPixelsLost_ = false;
        // Wrapping the frame's pixels costs an allocation: done again only when they move.
        if (!frameSurface_ || frameSurface_->pixels != frame.Bytes() ||
            frameSurface_->w != frameW_ || frameSurface_->h != frameH_) {
            frameSurface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint8_t*>(frame.Bytes()), frameW_, frameH_, 32, frameW_ * 4,
                SDL_PIXELFORMAT_RGBA32));
            if (!frameSurface_) return;
            SDL_SetSurfaceBlendMode(frameSurface_.get(), SDL_BLENDMODE_NONE);
        }
        const SDL_Rect dest = Rounded(Letterbox(pixels->w, pixels->h, frameW_, frameH_));
        if (dest.w <= 0 || dest.h <= 0) return;
        const Uint32 black = SDL_MapRGB(pixels->format, 0, 0, 0);
        const SDL_Rect bars[] = {{0, 0, pixels->w, dest.y},
                                 {0, dest.y + dest.h, pixels->w, pixels->h - dest.y - dest.h},
                                 {0, dest.y, dest.x, dest.h},
                                 {dest.x + dest.w, dest.y, pixels->w - dest.x - dest.w, dest.h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(pixels, &bar, black);
        SDL_Rect at = dest;  // SDL clips the rectangle it is given
        if (dest.w == frameW_ && dest.h == frameH_) {
            SDL_BlitSurface(frameSurface_.get(), nullptr, pixels, &at);
        } else {
            // Smooth resizing wants both sides in one format: convert first, then stretch.
            if (!staging_ || staging_->w != frameW_ || staging_->h != frameH_ ||
                staging_->format->format != pixels->format->format) {
                staging_.reset(SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32,
                                                              pixels->format->format));
                if (!staging_) return;
            }
            SDL_BlitSurface(frameSurface_.get(), nullptr, staging_.get(), nullptr);
            if (SDL_SoftStretchLinear(staging_.get(), nullptr, pixels, &at) != 0)
                SDL_BlitScaled(staging_.get(), nullptr, pixels, &at);
        }
        SDL_UpdateWindowSurface(window_.get());
    }

    void OpenAudio() {
        std::string failure;
        {
            // The sound drivers print their own diagnostics on stderr while probing for a
            // device; the game's one-line warning below says the same in words a player can use.
            const QuietStderr quiet;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                failure = SDL_GetError();
            } else {
                SDL_AudioSpec want{};
                want.freq = Mixer::kSampleRate;
                want.format = AUDIO_F32SYS;
                want.channels = Mixer::kChannels;
                want.samples = 1024;
                SDL_AudioSpec have{};
                // No callback is set, which selects the queue that PumpAudio fills. The final 0
                // allows no format changes, so SDL converts for the device and the mixer's format
                // always fits.
                audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
                if (audio_ == 0) failure = SDL_GetError();
            }
        }
        if (audio_ == 0) {
            Log::Warning("No sound: " + failure);
            return;
        }
        // SDL opens audio devices paused; without this the queue would fill and nothing would be
        // heard.
        SDL_PauseAudioDevice(audio_, 0);
    }

    // Window pixels to canvas units through the letterbox; false for a point in the bars.
    bool ToCanvas(float windowX, float windowY, Vec2& out) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_.get(), &w, &h);
        const Box box = Letterbox(w, h, frameW_ > 0 ? frameW_ : 9, frameH_ > 0 ? frameH_ : 16);
        if (box.w <= 0 || box.h <= 0) return false;
        const float u = (windowX - box.x) / box.w;
        const float v = (windowY - box.y) / box.h;
        const bool inside = u >= 0 && u <= 1 && v >= 0 && v <= 1;
        out = {std::clamp(u, 0.0f, 1.0f) * kCanvasWidth,
               (1 - std::clamp(v, 0.0f, 1.0f)) * kCanvasHeight};
        return inside;
    }

    // The shared path of mouse and finger: convert, ask the gate, queue. Key::Count fills the key
    // field, as a pointer event has no key.
    void Pointer(Engine& engine, InputEventType type, float windowX, float windowY) {
        Vec2 p;
        const bool inside = ToCanvas(windowX, windowY, p);
        if (!gate_.Pass(type, inside)) return;
        engine.Input().Queue({type, Key::Count, p});
    }

    void Handle(Engine& engine, const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindow(engine, e.window);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped; the engine gets one KeyDown for each hold.
                if (e.key.repeat) break;
                const auto key = KeyFor(e.key.keysym.sym);
                if (!key) break;
                const uint64_t source = KeyboardSource(e.key.keysym.sym);
                if (e.type == SDL_KEYUP) {
                    // Releasing a source that is no longer held, for example after a pause let go
                    // of everything, does nothing.
                    held_.Release(engine, source);
                    break;
                }
                // F11 switches the window here and also reaches the game as a key.
                if (*key == Key::F11) ToggleFullscreen();
                held_.Press(engine, source, *key);
                break;
            }
            case SDL_MOUSEMOTION:
                // SDL also makes mouse events out of touches. They are skipped here and below,
                // because HandleFinger already deals with the finger itself.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Pointer(engine, InputEventType::PointerMove, static_cast<float>(e.motion.x),
                        static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                Pointer(engine,
                        e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                      : InputEventType::PointerUp,
                        static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                HandleFinger(engine, e.tfinger);
                break;
            case SDL_CONTROLLERDEVICEADDED: {
                // For an added device, which is a device index; in the removal and button events
                // it is the instance id. SDL sends button events only for opened controllers, so
                // the handle is kept in controllers_.
                ControllerPtr c(SDL_GameControllerOpen(e.cdevice.which));
                if (!c) break;
                const char* name = SDL_GameControllerName(c.get());
                Log::Info(std::string("Game controller: ") + (name ? name : "?"));
                controllers_.push_back(std::move(c));
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                const SDL_JoystickID id = e.cdevice.which;
                // An unplugged controller can no longer report its buttons as released, so the
                // keys it holds are let go here. Other sources keep theirs.
                held_.ReleaseIf(engine, [id](uint64_t s) { return FromController(s, id); });
                std::erase_if(controllers_, [id](const ControllerPtr& c) {
                    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == id;
                });
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
                const auto key = KeyFor(button);
                if (!key) break;
                const uint64_t source = ControllerSource(e.cbutton.which, e.cbutton.button);
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    held_.Press(engine, source, *key);
                else
                    held_.Release(engine, source);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
                // The stick as two buttons, one per direction.
                const uint64_t left = ControllerSource(e.caxis.which, 0x100);
                const uint64_t right = ControllerSource(e.caxis.which, 0x101);
                // Pressing needs 16000 and releasing less than 8000, so a stick trembling around
                // one value does not flicker: from -17000 back to -9000 Left stays held. Repeated
                // presses are ignored by HeldKeys. On a jump from full left to full right, Left is
                // released before Right is pressed.
                if (e.caxis.value < -kStickThreshold)
                    held_.Press(engine, left, Key::Left);
                else if (e.caxis.value > -kStickThreshold / 2)
                    held_.Release(engine, left);
                if (e.caxis.value > kStickThreshold)
                    held_.Press(engine, right, Key::Right);
                else if (e.caxis.value < kStickThreshold / 2)
                    held_.Release(engine, right);
                break;
            }
            default:
                break;
        }
    }

    // Focus and visibility are only noted here; PollEvents turns them into a pause once the queue
    // is empty.
    void HandleWindow(Engine& engine, const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_CLOSE:
                engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimized_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimized_ = false;
                break;
            default:
                break;
        }
    }

    // One finger is the pointer; further fingers are ignored until it lifts.
    void HandleFinger(Engine& engine, const SDL_TouchFingerEvent& f) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_.get(), &w, &h);
        // Finger positions come as fractions from 0 to 1 of the window and are scaled to the
        // coordinates the mouse uses.
        const float x = f.x * static_cast<float>(w), y = f.y * static_cast<float>(h);
        if (f.type == SDL_FINGERDOWN) {
            if (finger_) return;
            Pointer(engine, InputEventType::PointerDown, x, y);
            // The finger is remembered only once the gate reports a press. A lone touch on the
            // black bars leaves finger_ empty, so the next finger can still become the pointer.
            if (gate_.Pressed()) finger_ = f.fingerId;
            return;
        }
        if (!finger_ || *finger_ != f.fingerId) return;
        if (f.type == SDL_FINGERUP) {
            finger_.reset();
            Pointer(engine, InputEventType::PointerUp, x, y);
        } else {
            Pointer(engine, InputEventType::PointerMove, x, y);
        }
    }

    void ToggleFullscreen() {
        SDL_Window* window = window_.get();
        if (coveringScreen_) {
            SDL_SetWindowBordered(window, SDL_TRUE);
            SDL_SetWindowSize(window, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
            coveringScreen_ = false;
            return;
        }
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (!full && !HasWindowManager(window)) {
            // Nobody to ask: the window covers its display itself.
            SDL_Rect screen{};
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) !=
                0) {
                Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
                return;
            }
            SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, screen.x, screen.y);
            SDL_SetWindowSize(window, screen.w, screen.h);
            coveringScreen_ = true;
            return;
        }
        if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
    }

    // Full screen without a window manager: the window's own place to go back to.
    bool coveringScreen_ = false;
    SDL_Rect windowed_{};

    WindowPtr window_;
    RendererPtr renderer_;
    TexturePtr texture_;
    int textureW_ = 0, textureH_ = 0;
    // Presenting into the window's own pixels instead (no renderer).
    SurfacePtr frameSurface_, staging_;
    bool windowPixelsLost_ = false;
    int frameW_ = 0, frameH_ = 0;
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    bool polled_ = false;
    bool controllersTried_ = false;
    std::vector<float> scratch_;
    double owed_ = 0;
    std::vector<ControllerPtr> controllers_;
    HeldKeys held_;
    std::optional<SDL_FingerID> finger_;
    PointerGate gate_;
    bool focused_ = true, minimized_ = false, paused_ = false;
    bool limitFrames_ = false, firstFrame_ = true;
    Uint64 deadline_ = 0;              // when the limited frame being waited for is due
    double scriptedFrameSeconds_ = 0;  // above 0: every frame is this long (a --script replay)
    int fastFrames_ = 0;
    // Performance counter value at the end of the last FrameSeconds call, or of Init.
    Uint64 last_ = 0;
    bool quit_ = false;
};

}  // namespace

// Returns null when no visible window can be expected, and the caller then runs headless. Only
// video and events are started here; sound and controllers follow later.
std::unique_ptr<Backend> MakeDesktopBackend() {
    // Without a display SDL would fall back to an invisible off-screen window; report no window
    // instead, unless a driver was asked for by name (SDL_VIDEODRIVER).
    const char* forced = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not set, here and for the two display variables.
    const bool chosen = forced && *forced;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!chosen && !(x11 && *x11) && !(wayland && *wayland)) return nullptr;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Info(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL may still have settled on a driver without a screen by itself. No backend exists yet to
    // shut SDL down, so it is done here.
    if (!chosen && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<SdlBackend>();
}

}  // namespace engine
