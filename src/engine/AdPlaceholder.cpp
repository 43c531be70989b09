/*
 * Builds the test ad's screen from UI objects and runs its countdown. Open creates the tree under
 * one named root, which Open and Close later find by that name, and puts the component on the root
 * with handles to the parts it updates. OnFrame counts real time and switches the buttons over
 * when it runs out. The buttons only report the result to the ad service through Ads::Complete;
 * they do not remove the screen themselves.
 */
#include "engine/AdPlaceholder.h"

#include <cmath>

#include "engine/Ads.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

constexpr const char* kObjectName = "TestAd";

// A sprite from the game's art when it has one, else a flat colour: the engine runs without art
// too.
void Dress(UIImage* image, const char* sprite, Color fallback) {
    // With a sprite the fallback colour is not applied, so the art keeps the image's default
    // colour. Sliced drawing lets one sprite fit panels and buttons of different sizes without
    // stretching its corners.
    if (Assets::HasSprite(sprite)) {
        image->sprite = Assets::GetSprite(sprite);
        image->type = ImageType::Sliced;
    } else {
        image->color = fallback;
    }
}

Object* MakeButton(Engine& e, Object* parent, const char* name, const char* text, Vec2 anchor,
                   const char* sprite, Color color) {
    Object* o = e.CreateObject(name, parent);
    o->AddComponent<UIRect>()->Place(anchor, {0, 0}, {380, 140});
    Dress(o->AddComponent<UIImage>(), sprite, color);
    o->AddComponent<Button>();
    // The caption is a child that fills the button, so it follows when OnFrame moves the button.
    Object* t = e.CreateObject("Text", o);
    t->AddComponent<UIRect>()->Fill();
    Label* l = t->AddComponent<Label>();
    l->text = text;
    l->fontSize = 64;
    l->font = FontFace::Title;
    l->shadow = true;
    return o;
}

}  // namespace

void AdPlaceholder::Open(Engine& e, const std::string& placement) {
    // A second call while one is up does nothing, even for another placement: the first ad keeps
    // its text and countdown.
    if (e.FindByName(kObjectName)) return;
    Object* root = e.CreateObject(kObjectName);
    // A high sort order puts this canvas above those with lower ones.
    root->AddComponent<Canvas>()->sortOrder = 10000;
    root->AddComponent<UIRect>()->Fill();
    UIImage* shade = root->AddComponent<UIImage>();
    shade->color = Color{0.03f, 0.03f, 0.06f, 0.96f};

    Object* panel = e.CreateObject("Panel", root);
    panel->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {940, 1000});
    Dress(panel->AddComponent<UIImage>(), "ui_panel", Color{0.12f, 0.14f, 0.2f, 1});

    Object* title = e.CreateObject("Title", root);
    title->AddComponent<UIRect>()->Place({0.5f, 0.62f}, {0, 0}, {900, 200});
    Label* tl = title->AddComponent<Label>();
    tl->text = "AD PREVIEW";
    tl->font = FontFace::Title;
    tl->fontSize = 140;
    tl->color = Color{1, 0.8f, 0.2f, 1};

    Object* info = e.CreateObject("Info", root);
    info->AddComponent<UIRect>()->Place({0.5f, 0.52f}, {0, 0}, {900, 120});
    Label* il = info->AddComponent<Label>();
    // A player of a test build reads this, not a developer.
    il->text = placement != Ads::kDefaultPlacement
                   ? "A video ad plays here.\nWatch it to the end for your reward."
                   : "An ad plays here.";
    il->fontSize = 40;
    il->color = Color{0.8f, 0.85f, 0.95f, 1};

    Object* count = e.CreateObject("Countdown", root);
    count->AddComponent<UIRect>()->Place({0.5f, 0.44f}, {0, 0}, {900, 100});
    Label* cl = count->AddComponent<Label>();
    // The text is left unset here because OnFrame writes it from the remaining time.
    cl->fontSize = 56;

    Object* skip = MakeButton(e, root, "AdSkipButton", "SKIP", {0.3f, 0.33f}, "ui_button_red",
                              Color{0.35f, 0.38f, 0.45f, 1});
    Object* close = MakeButton(e, root, "AdCloseButton", "CLOSE", {0.7f, 0.33f}, "ui_button_green",
                               Color{0.2f, 0.7f, 0.35f, 1});

    // Added after the buttons exist, since it needs handles to them and they need it as their
    // listener.
    auto* self = root->AddComponent<AdPlaceholder>();
    self->countdown = Handle<Label>(cl);
    // Any placement other than the default counts as rewarded, the same test that chose the info
    // text above.
    self->rewarded = placement != Ads::kDefaultPlacement;
    self->closeButton = Handle<Button>(close->GetComponent<Button>());
    self->skipButton = Handle<Button>(skip->GetComponent<Button>());
    // CLOSE reports the ad as finished, so it must not respond before the countdown has run;
    // OnFrame enables it.
    close->GetComponent<Button>()->interactable = false;
    skip->GetComponent<Button>()->AddListener(self, &AdPlaceholder::Skip);
    close->GetComponent<Button>()->AddListener(self, &AdPlaceholder::Watched);
    // The whole tree hangs from the root, so keeping the root across a scene load keeps the ad.
    e.SurviveLoads(root);
}

void AdPlaceholder::Close(Engine& e) {
    if (Object* o = e.FindByName(kObjectName)) e.Destroy(o);
}

void AdPlaceholder::OnFrame() {
    // Unscaled time keeps the countdown running when the game has slowed or stopped its clock.
    elapsed_ += Time::UnscaledDelta();
    // Stops at zero, which is what the tests below take as watched. After 0.4 seconds 2.6 are
    // left, shown rounded up as "3 s", so the label does not read 0 while time remains.
    const float left = std::max(0.0f, kLength - elapsed_);
    if (Label* l = countdown.Get())
        l->text = left > 0 ? std::string(rewarded ? "Reward in " : "Ad ends in ") +
                                 std::to_string(static_cast<int>(std::ceil(left))) + " s"
                           : (rewarded ? "Reward earned" : "You can close the ad");
    if (Button* b = closeButton.Get()) b->interactable = left <= 0;
    // Once watched, SKIP would throw the earned reward away: CLOSE is the only way out.
    if (Button* b = skipButton.Get(); b && left <= 0 && b->Owner().ActiveSelf()) {
        b->Owner().SetActive(false);
        if (Button* close = closeButton.Get())  // alone now: in the middle
            close->Owner().GetComponent<UIRect>()->Place({0.5f, 0.33f}, {0, 0}, {380, 140});
    }
}

void AdPlaceholder::Skip() {
    // The service is told Skipped here and Finished in Watched; that result is the only difference
    // between the two buttons.
    Ads::Complete(ShowResult::Skipped);
}
void AdPlaceholder::Watched() {
    Ads::Complete(ShowResult::Finished);
}

}  // namespace engine
