// The headless backend: no window, no sound device. Frames take the simulated frame time. Nobody
// hears the sound, so the mixer only advances its voices (positions, clip ends and loops behave
// as with a device) without synthesizing or mixing a sample.

#include "engine/Backend.h"
#include "engine/CommandLine.h"
#include "engine/Mixer.h"

namespace engine {
namespace {

class HeadlessBackend final : public Backend {
public:
    bool Init(const AppOptions& options, std::string*) override {
        frameTime_ = options.frameTime;
        drawEveryFrame_ = options.drawEveryFrame;
        return true;
    }
    void PollEvents(Engine&) override {}
    double FrameSeconds() override { return frameTime_; }
    // Nobody looks: a screenshot is drawn once, at the end, unless a run is timing the drawing.
    bool WantsFrames() const override { return drawEveryFrame_; }
    void Present(const Framebuffer&) override {}
    bool Listens() const override { return false; }
    void PumpAudio(Mixer& mixer, double frameSeconds) override {
        owed_ += frameSeconds * Mixer::kSampleRate;
        const int frames = static_cast<int>(owed_);
        owed_ -= frames;
        if (frames > 0) mixer.Advance(frames);
    }
    const char* Name() const override { return "headless"; }

private:
    double frameTime_ = 1.0 / 60.0;
    double owed_ = 0;
    bool drawEveryFrame_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
