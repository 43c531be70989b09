/*
 * Builds a full-screen message box from plain UI objects and takes it down again. The tree hangs
 * from one root object, found by its name, which carries the canvas, the dimming image and the
 * Notice component. The OK button calls Dismiss on that component, which destroys the root.
 */
#include "engine/ui/Notice.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {
constexpr const char* kObjectName = "Notice";

Label* AddLabel(Engine& e, Object* parent, const char* name, Vec2 anchor, Vec2 size,
                float fontSize) {
    Object* o = e.CreateObject(name, parent);
    o->AddComponent<UIRect>()->Place(anchor, {0, 0}, size);
    Label* l = o->AddComponent<Label>();
    l->fontSize = fontSize;
    return l;
}
}  // namespace

void Notice::Show(Engine& e, const std::string& title, const std::string& message) {
    // A new notice replaces the one showing, so messages do not queue.
    if (Object* old = e.FindByName(kObjectName)) e.Destroy(old);
    Object* root = e.CreateObject(kObjectName);
    root->AddComponent<Canvas>()->sortOrder = 9000;
    root->AddComponent<UIRect>()->Fill();
    // This image fills the canvas and is a raycast target by default, so presses beside the panel
    // stop here and do not reach canvases sorted below.
    root->AddComponent<UIImage>()->color = Color{0, 0, 0, 0.7f};

    Object* panel = e.CreateObject("Panel", root);
    panel->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {940, 820});
    UIImage* bg = panel->AddComponent<UIImage>();
    if (Assets::HasSprite("ui_panel")) {
        bg->sprite = Assets::GetSprite("ui_panel");
        bg->type = ImageType::Sliced;
    } else {
        bg->color = Color{0.12f, 0.14f, 0.2f, 1};
    }

    Label* t = AddLabel(e, panel, "Title", {0.5f, 0.86f}, {820, 120}, 84);
    t->font = FontFace::Title;
    t->text = title;
    t->color = Color{1, 0.78f, 0.25f, 1};
    Label* m = AddLabel(e, panel, "Message", {0.5f, 0.5f}, {820, 460}, 40);
    m->text = message;
    // Markup in the message, such as a tag inside a path, is shown as written.
    m->richText = false;

    Object* ok = e.CreateObject("NoticeOkButton", panel);
    ok->AddComponent<UIRect>()->Place({0.5f, 0.13f}, {0, 0}, {360, 130});
    UIImage* okImage = ok->AddComponent<UIImage>();
    if (Assets::HasSprite("ui_button_green")) {
        okImage->sprite = Assets::GetSprite("ui_button_green");
        okImage->type = ImageType::Sliced;
    } else {
        okImage->color = Color{0.2f, 0.7f, 0.35f, 1};
    }
    // Sits on the root because Dismiss destroys its own owner.
    auto* self = root->AddComponent<Notice>();
    ok->AddComponent<Button>()->AddListener(self, &Notice::Dismiss);
    // Labels are not raycast targets by default, so a press on this text hits the button's image.
    Label* okText = AddLabel(e, ok, "Text", {0.5f, 0.5f}, {360, 130}, 64);
    okText->font = FontFace::Title;
    okText->text = "OK";
    e.SurviveLoads(root);
}

bool Notice::IsShowing(Engine& e) {
    return e.FindByName(kObjectName) != nullptr;
}

void Notice::Dismiss() {
    if (Engine* e = Owner().GetEngine()) e->Destroy(&Owner());
}

}  // namespace engine
