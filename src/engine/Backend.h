#pragma once
// The seam between the engine and a platform: headless, the SDL2 desktop, the browser. A backend
// feeds input into the engine, presents finished frames and pulls mixed sound. Frames are driven
// from outside (App): a blocking loop on the desktop and headless, the browser's frame callback on
// the web, so the engine itself never blocks.
#include <memory>
#include <string>

namespace engine {

class Engine;
class Framebuffer;
class Mixer;
struct AppOptions;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Init(const AppOptions& options, std::string* error) = 0;
    // Queues input events into the engine; delivers application pause / resume and quit.
    virtual void PollEvents(Engine& engine) = 0;
    // Real seconds since the previous frame (headless: the simulated frame time).
    virtual double FrameSeconds() = 0;
    // False where nobody looks at the picture (headless without a screenshot).
    virtual bool WantsFrames() const { return true; }
    virtual void Present(const Framebuffer& frame) = 0;
    // False where nobody hears the sound (headless).
    virtual bool Listens() const { return true; }
    // Mixes as much sound as the device needs now.
    virtual void PumpAudio(Mixer& mixer, double frameSeconds) = 0;
    virtual void Shutdown() {}
    virtual const char* Name() const = 0;
};

std::unique_ptr<Backend> MakeHeadlessBackend();
// Null when this build has no window, or when no display can be opened (error says why).
std::unique_ptr<Backend> MakeDesktopBackend();
std::unique_ptr<Backend> MakeWebBackend();

}  // namespace engine
