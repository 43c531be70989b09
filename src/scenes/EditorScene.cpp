/*
 * Builds the level editor's scene in code. BuildEditorScene checks the content first, then creates
 * the LevelEditor and passes it to helpers that build the road, the panels and the windows. The
 * helpers store the parts in the editor's fields and bind buttons to its methods, so a press goes
 * straight from a button into the editor. That is why the editor has to exist before any of them
 * runs. The four canvases get the numbers 0, 10, 20 and 30, rising from the panels to the question
 * window.
 */
#include "scenes/EditorScene.h"

#include <string>

#include "audio/SoundSynth.h"
#include "core/SceneNames.h"
#include "editor/DebugClock.h"
#include "editor/EditorScrollScript.h"
#include "editor/EditorSpawningEnemies.h"
#include "editor/EditorWorld.h"
#include "editor/LevelEditor.h"
#include "editor/RewindButton.h"
#include "editor/TimelineStrip.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "scenes/LevelParts.h"
#include "scenes/LevelScene.h"
#include "scenes/UiKit.h"
#include "traffic/EnemyTemplates.h"
#include "traffic/HazardTemplates.h"
#include "world/CameraRatio.h"

namespace vornix {
namespace {

using engine::Vec2;
using ui::ButtonColor;

// A button calling `method` of the editor, named after it.
engine::Button* EditorButton(engine::Object& parent, LevelEditor& editor,
                             void (LevelEditor::*method)(), const std::string& operation,
                             std::string caption, ButtonColor color, Vec2 anchor, Vec2 position,
                             Vec2 size, float fontSize = 48) {
    // The operation gives the object its name: "SaveLevel" becomes "SaveLevelButton", and the
    // CreateButton method's button is "CreateButtonButton". Renaming an operation therefore
    // renames the object, too.
    engine::Button* button = ui::MakeButton(parent, operation + "Button", std::move(caption), color,
                                            anchor, position, size, fontSize);
    button->AddListener(&editor, method);
    return button;
}

// Builds the road for one number of lanes. That number picks the sprite, so 3 gives "road_3", and
// also decides whether the map starts visible.
engine::Object* BuildTilemap(engine::Engine& e, engine::Object& road, const char* name, int lanes) {
    engine::Object* map = e.CreateObject(name, &road);
    const std::string sprite = "road_" + std::to_string(lanes);
    // Three tiles: the road scrolls both ways, so one more lies below the view.
    for (int i = -1; i <= 1; ++i) {
        // The index runs from -1 to 1 and the name adds one, which gives RoadTile0 below the
        // centre, RoadTile1 on it and RoadTile2 above.
        engine::Object* tile = e.CreateObject("RoadTile" + std::to_string(i + 1), map);
        tile->transform.localPosition = {0, kRoadTileHeight * static_cast<float>(i), 0};
        auto* r = tile->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Assets::FindSprite(sprite);
        // A low order keeps the road behind sprites that use a higher one, such as the default of
        // zero.
        r->sortingOrder = -100;
    }
    // All three maps exist from the start and just the three-lane one is active, so changing the
    // lanes is a matter of switching objects on and off.
    map->SetActive(lanes == 3);
    return map;
}

void BuildRoad(engine::Engine& e, LevelEditor& editor) {
    engine::Object* road = e.CreateObject("Road");
    auto* scroll = road->AddComponent<EditorScrollScript>();
    // The scroll script gets the same constant that spaces the tiles. With two different values
    // the road would jump or show a seam when it repeats.
    scroll->Height = kRoadTileHeight;
    editor.Scrollables = scroll;
    editor.TwoLanesTilemap = BuildTilemap(e, *road, "TwoLanesTilemap", 2);
    editor.ThreeLanesTilemap = BuildTilemap(e, *road, "ThreeLanesTilemap", 3);
    editor.FourLanesTilemap = BuildTilemap(e, *road, "FourLanesTilemap", 4);
}

// Builds the bar with the level name and file buttons, then the timeline and the level's length
// below it. The timeline parts go on the canvas and not on the bar, so hiding the bar would leave
// them in place.
void BuildTopBar(engine::Object& canvas, LevelEditor& editor) {
    engine::Object* bar =
        ui::MakePanel(canvas, "EditorBar", ui::kTop, {0, -180}, {1060, 340}, "ui_panel");
    EditorButton(*bar, editor, &LevelEditor::PreviousLevelName, "PreviousLevelName", "<",
                 ButtonColor::Blue, ui::kTopLeft, {70, -70}, {110, 110}, 60);
    // Takes the editor's name as it is at this moment; the label does not follow later changes by
    // itself. No pointer to it is kept, so code that wants to update it needs another way to find
    // it, such as its name.
    ui::MakeLabel(*bar, "LevelNameText", editor.LevelName, 56, ui::kTopLeft, {265, -70}, {270, 100},
                  ui::palette::kGold)
        ->GetComponent<engine::Label>()
        ->translate = false;  // a file name
    EditorButton(*bar, editor, &LevelEditor::NextLevelName, "NextLevelName", ">", ButtonColor::Blue,
                 ui::kTopLeft, {460, -70}, {110, 110}, 60);
    EditorButton(*bar, editor, &LevelEditor::SaveLevel, "SaveLevel", "SAVE", ButtonColor::Green,
                 ui::kTopLeft, {630, -70}, {200, 110});
    EditorButton(*bar, editor, &LevelEditor::LoadLevel, "LoadLevel", "LOAD", ButtonColor::Orange,
                 ui::kTopLeft, {840, -70}, {200, 110});
    // Keeps a button's method, name, caption and colour in one row, so that they cannot get out of
    // step as four separate arrays could.
    struct FileAction {
        void (LevelEditor::*method)();
        const char* operation;
        const char* caption;
        ButtonColor color;
    };
    const FileAction files[] = {
        {&LevelEditor::OpenGameLevel, "OpenGameLevel", "OPEN GAME", ButtonColor::Orange},
        {&LevelEditor::SaveGameLevel, "SaveGameLevel", "SAVE GAME", ButtonColor::Green},
        {&LevelEditor::DownloadLevel, "DownloadLevel", "DOWNLOAD", ButtonColor::Yellow},
        {&LevelEditor::UploadLevel, "UploadLevel", "UPLOAD", ButtonColor::Yellow},
        {&LevelEditor::Undo, "Undo", "UNDO", ButtonColor::Blue},
        {&LevelEditor::Redo, "Redo", "REDO", ButtonColor::Blue}};
    // The table's order is the order from left to right: x is 100, 272, 444, 616, 788 and 960. A
    // step of 172 against a width of 166 leaves 6 units between buttons. A seventh entry would
    // land at 1132, outside the bar's 1060.
    for (size_t i = 0; i < std::size(files); ++i)
        EditorButton(*bar, editor, files[i].method, files[i].operation, files[i].caption,
                     files[i].color, ui::kTopLeft, {100 + 172.0f * static_cast<float>(i), -185},
                     {166, 100}, 28);
    engine::Object* status = ui::MakeLabel(*bar, "StatusText", "", 30, ui::kBottom, {-50, 45},
                                           {880, 60}, ui::palette::kText, engine::FontFace::Text);
    // Back to the menu, asking first when there is unsaved work.
    ui::MakeIconButton(*bar, "LeaveEditorButton", "icon_home", ui::kBottomRight, {-70, 58}, 90)
        ->AddListener(&editor, &LevelEditor::LeaveEditor);
    editor.StatusText = status;
    // The whole level: press or drag to move the clock; its length beside it.
    engine::Object* strip = ui::MakeImage(canvas, "Timeline", "", ui::kTopLeft, {430, -420},
                                          {820, 110}, {0.05f, 0.07f, 0.14f, 0.85f});
    // The strip has to be a raycast target to receive the presses and drags that move the clock.
    strip->GetComponent<engine::UIImage>()->raycastTarget = true;
    auto* timeline = strip->AddComponent<TimelineStrip>();
    timeline->Editor = &editor;
    engine::Object* marks = ui::MakeGroup(*strip, "TimelineMarks");
    // No insets on any side: the group covers the strip exactly, so a position measured along the
    // group is the same along the strip.
    marks->GetComponent<engine::UIRect>()->Fill(0, 0, 0, 0);
    timeline->Marks = marks;
    timeline->Cursor = ui::MakeImage(*strip, "TimelineCursor", "", ui::kCentre, {0, 0}, {6, 120},
                                     ui::palette::kGold);
    // The cursor lies over the strip. As a raycast target it would catch presses meant for the
    // strip beneath it.
    timeline->Cursor->GetComponent<engine::UIImage>()->raycastTarget = false;
    EditorButton(canvas, editor, &LevelEditor::LevelTimeDown, "LevelTimeDown", "-",
                 ButtonColor::Blue, ui::kTopRight, {-200, -420}, {70, 90}, 44);
    ui::MakeLabel(canvas, "LevelTimeValue", "90 S", 34, ui::kTopRight, {-125, -420}, {90, 60},
                  ui::palette::kGold, engine::FontFace::Text);
    EditorButton(canvas, editor, &LevelEditor::LevelTimeUp, "LevelTimeUp", "+", ButtonColor::Blue,
                 ui::kTopRight, {-50, -420}, {70, 90}, 44);
    engine::Object* clock = ui::MakeLabel(canvas, "DebugClock", "", 30, ui::kTopRight, {-110, -500},
                                          {200, 40}, ui::palette::kText, engine::FontFace::Text);
    // Goes on the label's own object, and nothing here links it to the editor.
    clock->AddComponent<DebugClock>();
}

// Builds the lower controls for the clock, the road speed, adding cars, testing and snapping, and
// then a separate bar above them for the selected row. Texts such as "1X", "5" and "SNAP OFF" are
// starting captions typed in here; they must match the state the editor starts with.
void BuildControls(engine::Object& canvas, LevelEditor& editor) {
    engine::Object* panel =
        ui::MakePanel(canvas, "EditorControls", ui::kBottom, {0, 245}, {1060, 470}, "ui_panel");
    ui::MakeLabel(*panel, "ClockCaption", "CLOCK", 30, ui::kTopLeft, {110, -40}, {200, 40},
                  ui::palette::kText, engine::FontFace::Text);
    editor.Clock = ui::MakeLabel(*panel, "Clock", "0", 56, ui::kTopLeft, {110, -95}, {200, 70},
                                 ui::palette::kGold);
    EditorButton(*panel, editor, &LevelEditor::TogglePause, "TogglePause", "PLAY/PAUSE",
                 ButtonColor::Green, ui::kTopLeft, {370, -75}, {300, 110}, 40);
    // Made with MakeButton and not EditorButton because it works while it is held down: the
    // RewindButton component on the button's object does the work, and no editor method is bound
    // to a click.
    engine::Button* rewind =
        ui::MakeButton(*panel, "RewindButton", "HOLD: REWIND", ButtonColor::Purple, ui::kTopLeft,
                       {690, -75}, {320, 110}, 40);
    rewind->Owner().AddComponent<RewindButton>();
    EditorButton(*panel, editor, &LevelEditor::CycleScrubSpeed, "CycleScrubSpeed", "SPEED",
                 ButtonColor::Blue, ui::kTopLeft, {940, -75}, {200, 110}, 40);
    ui::MakeLabel(*panel, "ScrubSpeedValue", "1X", 30, ui::kTopLeft, {940, -150}, {200, 40},
                  ui::palette::kGold, engine::FontFace::Text);

    ui::MakeLabel(*panel, "RoadCaption", "ROAD", 30, ui::kTopLeft, {110, -175}, {200, 40},
                  ui::palette::kText, engine::FontFace::Text);
    EditorButton(*panel, editor, &LevelEditor::ScrollSpeedDown, "ScrollSpeedDown", "-",
                 ButtonColor::Blue, ui::kTopLeft, {70, -250}, {100, 100}, 60);
    ui::MakeLabel(*panel, "ScrollSpeedValue", "5", 50, ui::kTopLeft, {165, -250}, {90, 80},
                  ui::palette::kGold);
    EditorButton(*panel, editor, &LevelEditor::ScrollSpeedUp, "ScrollSpeedUp", "+",
                 ButtonColor::Blue, ui::kTopLeft, {260, -250}, {100, 100}, 60);

    ui::MakeLabel(*panel, "LaneCaption", "ADD A CAR ON LANE (KEYS 1-4)", 30, ui::kTopLeft,
                  {680, -175}, {640, 40}, ui::palette::kText, engine::FontFace::Text);
    EditorButton(*panel, editor, &LevelEditor::PlayFromHere, "PlayFromHere", "PLAY FROM HERE",
                 ButtonColor::Green, ui::kTopLeft, {220, -375}, {400, 100}, 38);
    EditorButton(*panel, editor, &LevelEditor::CheckLevel, "CheckLevel", "CHECK",
                 ButtonColor::Yellow, ui::kTopLeft, {560, -375}, {240, 100}, 38);
    EditorButton(*panel, editor, &LevelEditor::ToggleSnap, "ToggleSnap", "SNAP OFF",
                 ButtonColor::Blue, ui::kTopLeft, {850, -375}, {300, 100}, 38);

    // What is done to the selected row (a car clicked on the road, a mark on the timeline).
    engine::Object* bar =
        ui::MakePanel(canvas, "SelectionBar", ui::kBottom, {0, 545}, {1060, 120}, "ui_panel");
    struct Action {
        void (LevelEditor::*method)();
        const char* operation;
        const char* caption;
    };
    // The order matters twice: it sets the places from left to right, and the loop below colours
    // the entry at index 7 red.
    const Action actions[] = {{&LevelEditor::MoveSelectedLeft, "MoveSelectedLeft", "<"},
                              {&LevelEditor::MoveSelectedRight, "MoveSelectedRight", ">"},
                              {&LevelEditor::MoveSelectedEarlier, "MoveSelectedEarlier", "-T"},
                              {&LevelEditor::MoveSelectedLater, "MoveSelectedLater", "+T"},
                              {&LevelEditor::RetimeSelected, "RetimeSelected", "@CLOCK"},
                              {&LevelEditor::CopySelected, "CopySelected", "COPY"},
                              {&LevelEditor::PasteAtClock, "PasteAtClock", "PASTE"},
                              {&LevelEditor::DeleteSelected, "DeleteSelected", "DEL"}};
    // Index 7 is DeleteSelected. An entry put in before it would pass the red to another action
    // unless the test changes as well. Positions run from 75 to 75 + 7 * 130 = 985, and a step of
    // 130 with buttons 122 wide leaves gaps of 8.
    for (size_t i = 0; i < std::size(actions); ++i)
        EditorButton(*bar, editor, actions[i].method, actions[i].operation, actions[i].caption,
                     i == 7 ? ButtonColor::Red : ButtonColor::Blue, engine::Vec2{0, 0.5f},
                     {75 + 130.0f * static_cast<float>(i), 0}, {122, 90}, 30);
    // Entry i belongs to lane i + 1, and the loop derives both name and caption from that number.
    // Swapping two entries would make the button marked 1 add a car on lane 2.
    void (LevelEditor::*lanes[])() = {&LevelEditor::AddCarOnLane1, &LevelEditor::AddCarOnLane2,
                                      &LevelEditor::AddCarOnLane3, &LevelEditor::AddCarOnLane4};
    // The bound has to equal the length of the lanes array. All four buttons are made whatever the
    // number of lanes, since that is chosen later on the initial screen.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // These go on the controls panel, under the lane caption, although the selection bar was
        // built just before. For i = 2 this makes "AddCarOnLane3" with the caption "3" at x = 440
        // + 320 = 760.
        EditorButton(*panel, editor, lanes[i], "AddCarOnLane" + n, n, ButtonColor::Orange,
                     ui::kTopLeft, {440 + 160.0f * static_cast<float>(i), -250}, {140, 110}, 56);
    }
}

// The canvas is left active, unlike the two windows built after it, because choosing the lanes or
// loading a level is the first thing to do in the editor.
void BuildInitialScreen(engine::Engine& e, LevelEditor& editor) {
    engine::Object* canvas = ui::MakeCanvas(e, "InitialScreenUi", 10);
    // Under the top bar only: the level name, save and load stay in reach.
    ui::MakeFill(*canvas, "Dim", {0.02f, 0.03f, 0.08f, 0.45f})
        ->GetComponent<engine::UIRect>()
        ->Fill(0, 0, 0, 360);
    engine::Object* panel = ui::MakePanel(*canvas, "Panel", ui::kCentre, {0, -80}, {900, 1060});
    ui::MakeLabel(*panel, "Title", "NEW LEVEL", 84, ui::kTop, {0, -100}, {800, 110},
                  ui::palette::kGold);
    ui::MakeLabel(*panel, "Hint", "Choose the lanes, or load a level, then create the road.", 40,
                  ui::kTop, {0, -210}, {800, 110}, ui::palette::kText, engine::FontFace::Text);
    EditorButton(*panel, editor, &LevelEditor::SetTwoLanes, "SetTwoLanes", "2 LANES",
                 ButtonColor::Blue, ui::kTop, {-270, -360}, {250, 140}, 52);
    EditorButton(*panel, editor, &LevelEditor::SetThreeLanes, "SetThreeLanes", "3 LANES",
                 ButtonColor::Blue, ui::kTop, {0, -360}, {250, 140}, 52);
    EditorButton(*panel, editor, &LevelEditor::SetFourLanes, "SetFourLanes", "4 LANES",
                 ButtonColor::Blue, ui::kTop, {270, -360}, {250, 140}, 52);
    EditorButton(*panel, editor, &LevelEditor::LoadBackup, "LoadBackup", "LOAD BACKUP",
                 ButtonColor::Orange, ui::kTop, {0, -560}, {600, 150}, 56);
    EditorButton(*panel, editor, &LevelEditor::CreateButton, "CreateButton", "CREATE",
                 ButtonColor::Green, ui::kBottom, {0, 160}, {600, 180}, 80);
    editor.InitialScreenUi = canvas;
}

// Builds the window for one new car: its kind, model, colour and speed, then cancel or add. The
// title, model name and speed are starting texts, and the window stays hidden until the editor
// opens it.
void BuildAddCarWindow(engine::Engine& e, LevelEditor& editor) {
    engine::Object* canvas = ui::MakeCanvas(e, "AddEnemyCarUi", 20);
    ui::MakeFill(*canvas, "Dim", ui::palette::kDim);
    engine::Object* panel = ui::MakePanel(*canvas, "Panel", ui::kCentre, {0, 0}, {940, 1240});
    ui::MakeLabel(*panel, "AddCarTitle", "CAR ON LANE 1", 72, ui::kTop, {0, -95}, {860, 100},
                  ui::palette::kGold);
    EditorButton(*panel, editor, &LevelEditor::SelectCar, "SelectCar", "CAR (Q)", ButtonColor::Blue,
                 ui::kTop, {-220, -215}, {380, 110}, 48);
    EditorButton(*panel, editor, &LevelEditor::SelectTruck, "SelectTruck", "TRUCK (W)",
                 ButtonColor::Blue, ui::kTop, {220, -215}, {380, 110}, 48);
    EditorButton(*panel, editor, &LevelEditor::SelectPolice, "SelectPolice", "POLICE",
                 ButtonColor::Purple, ui::kTop, {-290, -335}, {270, 100}, 38);
    EditorButton(*panel, editor, &LevelEditor::SelectObstacle, "SelectObstacle", "OBSTACLE",
                 ButtonColor::Purple, ui::kTop, {0, -335}, {270, 100}, 38);
    EditorButton(*panel, editor, &LevelEditor::SelectPickup, "SelectPickup", "PICKUP",
                 ButtonColor::Purple, ui::kTop, {290, -335}, {270, 100}, 38);
    EditorButton(*panel, editor, &LevelEditor::NextModel, "NextModel", "MODEL", ButtonColor::Yellow,
                 ui::kTop, {-310, -540}, {220, 100}, 38);
    EditorButton(*panel, editor, &LevelEditor::NextColour, "NextColour", "COLOUR",
                 ButtonColor::Yellow, ui::kTop, {310, -540}, {220, 100}, 38);
    ui::MakeLabel(*panel, "ModelName", "", 32, ui::kTop, {0, -700}, {860, 40}, ui::palette::kText,
                  engine::FontFace::Text);
    // The model picture: the body in its colour (grey: a random one) under its glass and lights.
    engine::Object* preview = ui::MakeImage(*panel, "ModelPreview", "", ui::kTop, {0, -540},
                                            {150, 260}, {0.75f, 0.77f, 0.8f, 1});
    // The body and the glass keep their proportions in boxes of the same size, 150 by 260. If one
    // of them were stretched to fill its box, the two pictures would no longer line up.
    preview->GetComponent<engine::UIImage>()->preserveAspect = true;
    // A child of the body picture, centred on it, so that it moves and hides together with the
    // body.
    ui::MakeImage(*preview, "ModelPreviewGlass", "", ui::kCentre, {0, 0}, {150, 260})
        ->GetComponent<engine::UIImage>()
        ->preserveAspect = true;

    ui::MakeLabel(*panel, "SpeedCaption", "SPEED (LEFT / RIGHT: 0.1)", 36, ui::kTop, {0, -760},
                  {860, 50}, ui::palette::kText, engine::FontFace::Text);
    EditorButton(*panel, editor, &LevelEditor::SpeedDown, "SpeedDown", "-1", ButtonColor::Orange,
                 ui::kTop, {-360, -830}, {150, 120}, 48);
    EditorButton(*panel, editor, &LevelEditor::SpeedDownSmall, "SpeedDownSmall", "-0.1",
                 ButtonColor::Orange, ui::kTop, {-195, -830}, {150, 120}, 44);
    // Kept as an object in the editor because the four buttons around it change the number; "0" is
    // what it shows until then.
    editor.SpeedValue = ui::MakeLabel(*panel, "SpeedValue", "0", 64, ui::kTop, {0, -830},
                                      {200, 100}, ui::palette::kGold);
    EditorButton(*panel, editor, &LevelEditor::SpeedUpSmall, "SpeedUpSmall", "+0.1",
                 ButtonColor::Orange, ui::kTop, {195, -830}, {150, 120}, 44);
    EditorButton(*panel, editor, &LevelEditor::SpeedUp, "SpeedUp", "+1", ButtonColor::Orange,
                 ui::kTop, {360, -830}, {150, 120}, 48);

    EditorButton(*panel, editor, &LevelEditor::CancelAddingCar, "CancelAddingCar", "CANCEL (ESC)",
                 ButtonColor::Red, ui::kBottom, {-220, 120}, {400, 150}, 48);
    EditorButton(*panel, editor, &LevelEditor::ConfirmAddingCar, "ConfirmAddingCar", "ADD (ENTER)",
                 ButtonColor::Green, ui::kBottom, {220, 120}, {400, 150}, 48);
    canvas->SetActive(false);
    editor.AddEnemyCarUi = canvas;
}

// Every question the editor asks before something could be lost: yes, an optional second answer,
// and cancel.
void BuildQuestionWindow(engine::Engine& e, LevelEditor& editor) {
    // Has the highest canvas number of the editor's screens, as a question can come up while
    // another window is open.
    engine::Object* canvas = ui::MakeCanvas(e, "QuestionUi", 30);
    ui::MakeFill(*canvas, "Dim", ui::palette::kDim);
    engine::Object* panel = ui::MakePanel(*canvas, "Panel", ui::kCentre, {0, 0}, {940, 700});
    // One window serves all questions, so the text starts empty and has to be set before the
    // window is shown.
    ui::MakeLabel(*panel, "QuestionText", "", 44, ui::kTop, {0, -200}, {840, 300},
                  ui::palette::kText, engine::FontFace::Text);
    EditorButton(*panel, editor, &LevelEditor::AnswerYes, "AnswerYes", "YES", ButtonColor::Green,
                 ui::kBottom, {-290, 130}, {260, 140}, 44);
    EditorButton(*panel, editor, &LevelEditor::AnswerNo, "AnswerNo", "NO", ButtonColor::Orange,
                 ui::kBottom, {0, 130}, {260, 140}, 44);
    EditorButton(*panel, editor, &LevelEditor::AnswerCancel, "AnswerCancel", "CANCEL",
                 ButtonColor::Red, ui::kBottom, {290, 130}, {260, 140}, 44);
    canvas->SetActive(false);
    editor.QuestionUi = canvas;
}

}  // namespace

// Builds the scene in an order that matters: services and the content check, then the editor, the
// world and the road, then the templates the editor chooses from, and the user interface last. By
// then the editor's fields that the panels read, such as the level name, are in place.
void BuildEditorScene(engine::Engine& e) {
    engine::ContentCheck check;
    BuildServices(e, check);
    // BuildServices records its problems in the check. When the report fails, the error screen
    // takes the editor's place, and returning here means that no editor object was created.
    if (!check.Report(kLevelEditorScene)) {
        BuildContentErrorScreen(e, "The editor cannot start", check);
        return;
    }
    auto* editor = e.CreateObject("LevelEditor")->AddComponent<LevelEditor>();
    editor->LaneWidth = kLaneWidth;

    auto* world = e.CreateObject("World")->AddComponent<EditorWorld>();
    // The road starts at the editor's speed; the world (what a save stores) agrees with it.
    world->ScrollSpeed = LevelEditor::kStartRoadSpeed;
    editor->World = world;

    engine::Object* camera = e.CreateObject("Main Camera");
    camera->AddComponent<engine::Camera>()->orthographicSize = kCameraSize;
    camera->AddComponent<CameraRatio>();

    BuildRoad(e, *editor);
    // Starts empty: the lanes are made later from the template below, once their number is known.
    // The template is a bare object without components.
    editor->LanesContainer = e.CreateObject("Lanes");
    engine::Object* lane = e.CreateTemplate("Lane");
    editor->LaneTemplate = lane;
    // Off the road until the lanes exist; the create button puts it on the first lane.
    engine::Object* parking = e.CreateObject("PlayerParking");
    BuildPlayerCar(e, *parking);

    // The two loops below need a template for each name in the car and truck lists, because the
    // result of Find is used directly. A name added to a list therefore needs its template as
    // well. The models follow the order of the names, so entry i of EnemyCarModels belongs to the
    // i-th car name.
    const EnemyTemplates cars = BuildEnemyTemplates(e, MakeSound("EnemyEngine", e.Audio().Heard()));
    for (const std::string& name : EnemyCarNames())
        editor->EnemyCarModels.push_back(*cars.Find(name));
    for (const std::string& name : EnemyTruckNames())
        editor->EnemyTruckModels.push_back(*cars.Find(name));
    // The editor places police cars and obstacles by the names the level scenes know.
    for (const auto& [name, model] : BuildPoliceTemplates(e)) editor->PoliceNames.push_back(name);
    // Just the name of each pair is kept, as for the police cars above; the editor gets no models
    // for these two kinds.
    for (const auto& [name, model] : BuildObstacleTemplates(e))
        editor->ObstacleNames.push_back(name);

    auto* spawner = e.CreateObject("EditorSpawningEnemies")->AddComponent<EditorSpawningEnemies>();
    // The spawner and the editor refer to each other: the spawner reads the level through Editor,
    // and the editor reaches it through Enemies. Both links have to be set.
    spawner->Editor = editor;
    editor->Enemies = spawner;
    // Holds the loaded level's rows, sorted, for whoever takes them into a level; it spawns
    // nothing itself.
    auto* exported = e.CreateObject("ExportEnemies")->AddComponent<SpawningEnemies>();
    // Disabled before it is handed over, so that the component serves as storage and its own
    // updates do not run.
    exported->SetEnabled(false);
    editor->ExportEnemiesObject = exported;

    // The main canvas carries the top bar and the controls, while the initial screen and the two
    // windows make canvases of their own. That lets each of them be shown or hidden as a whole
    // without touching the panels.
    engine::Object* canvas = ui::MakeCanvas(e, "EditorCanvas", 0);
    BuildTopBar(*canvas, *editor);
    BuildControls(*canvas, *editor);
    BuildInitialScreen(e, *editor);
    BuildAddCarWindow(e, *editor);
    BuildQuestionWindow(e, *editor);
}

}  // namespace vornix
