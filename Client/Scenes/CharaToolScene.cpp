/*
 * Builds twelve characters out of coloured boxes and runs two asset tools over them from three
 * buttons. Build goes from models to camera to tools to buttons, because the tools need the
 * containers and the camera, and the buttons call the tools. PartsOf decides what a character
 * carries, Attachment makes the nodes the parts hang on, and ModelBox puts the boxes there. A
 * screenshot button hides the canvas and starts the tool; Update then polls until the tool is
 * done, brings back the canvas and the overview, and lists the files.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/CharaToolScene.h"

#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "Client/Scenes/DemoWidgets.h"
#include "Client/Scenes/Scenes.h"
#include "engine/anim/animator.h"
#include "engine/render/renderer.h"

namespace Client::Scenes {

namespace {

constexpr Engine::Color kBackground{0.86f, 0.88f, 0.9f, 1};
constexpr Engine::Color kSteel{0.72f, 0.74f, 0.78f, 1};
constexpr Engine::Color kWood{0.55f, 0.38f, 0.22f, 1};
constexpr Engine::Color kLeather{0.45f, 0.3f, 0.2f, 1};
constexpr Engine::Color kSkin{0.96f, 0.82f, 0.68f, 1};
constexpr const char* kButtons[] = {"Output", "TestScreenShot", "AllScreenShot"};
constexpr Engine::Vector2 kButtonSize{200, 64};
constexpr Engine::Rect kLabelRect{10, 8, 620, 230};
constexpr float kColumnPitch = 2.5f;
// Negative, so higher levels stand further from the overview camera, which is on the +z side: Lv1
// at z 0, Lv2 at -2.5, Lv3 at -5.
constexpr float kRowPitch = -2.5f;

// The parts of one character: (attachment path below the character, part
// name, local position under the attachment, size, colour).
struct PartSpec {
    const char* path;
    // An owned string, because names are formatted at run time; path can stay a plain pointer to
    // one of the constants below.
    std::string name;
    Engine::Vector3 at;
    Engine::Vector3 size;
    Engine::Color colour;
};

constexpr const char* kHeadPath = "Bip001/Bip001 Head/HEAD_CONTAINER";
// Starts directly under the character, not under Bip001, so it shares no node with the other head
// path.
constexpr const char* kHatPath = "HEAD_CONTAINER001/hat_root";
constexpr const char* kLeftPath = "Bip001/Bip001 L Hand";
constexpr const char* kRightPath = "Bip001/R_hand_container";
constexpr const char* kBackPath = "Bip001/Backpack_container";

// Where an attachment sits in its parent (zero for the others).
Engine::Vector3 AttachmentPosition(const std::string& name) {
    // Both nodes carry the full head height, because neither has a raised parent. HEAD_CONTAINER
    // below Bip001 Head falls through to zero, or the height would count twice: a helmet ends up
    // at 0 + 1.75 + 0 + 0.05 = 1.8.
    if (name == "Bip001 Head" || name == "HEAD_CONTAINER001") return {0, 1.75f, 0};
    if (name == "Bip001 L Hand") return {-0.55f, 0.9f, 0.15f};
    if (name == "R_hand_container") return {0.55f, 0.9f, 0.15f};
    if (name == "Backpack_container") return {0, 1.1f, -0.35f};
    return {};
}

// Lists the headgear and weapons of the container first, then the back item that every container
// gets from Lv2. Not all names carry the level: the longbow has a number from Lv2 only, and the
// halberd has none, so Lancer Lv1 and Lv2 hold a part of the same name.
std::vector<PartSpec> PartsOf(int container, int level) {
    // Pads the level to two digits: n("helmet") at level 2 gives "helmet02".
    const auto n = [level](const char* stem) { return fmt::format("{}{:02}", stem, level); };
    std::vector<PartSpec> parts;
    switch (container) {
        case 0:   // Knight: helmet, sword and shield; a backpack from Lv2; a horse at Lv3
            parts = {{kHeadPath, n("helmet"), {0, 0.05f, 0}, {0.5f, 0.4f, 0.5f}, kSteel},
                     {kRightPath, n("sword"), {0, 0.3f, 0.25f}, {0.08f, 0.9f, 0.08f}, kSteel},
                     {kLeftPath, n("shield"), {0, 0, 0.1f}, {0.12f, 0.6f, 0.5f}, kWood}};
            break;
        case 1:   // Archer: a longbow in the left hand, a quiver on the back
            parts = {{kHeadPath, n("hood"), {0, 0.05f, 0}, {0.5f, 0.35f, 0.5f}, {0.3f, 0.5f, 0.3f, 1}},
                     {kLeftPath, level == 1 ? std::string("longbow") : n("longbow"), {0, 0.1f, 0.1f}, {0.08f, 1.2f, 0.1f}, kWood}};
            break;
        case 2:   // Mage: a hat through HEAD_CONTAINER001, a staff in the left hand
            parts = {{kHatPath, n("hat"), {0, 0.2f, 0}, {0.55f, 0.5f, 0.55f}, {0.35f, 0.25f, 0.6f, 1}},
                     {kLeftPath, n("staff"), {0, 0.35f, 0.1f}, {0.08f, 1.5f, 0.08f}, kWood}};
            break;
        default:   // Lancer: a helmet and a halberd (a lance at Lv3)
            parts = {{kHeadPath, n("helmet"), {0, 0.05f, 0}, {0.5f, 0.4f, 0.5f}, kSteel},
                     {kRightPath, level == 3 ? n("lance") : std::string("halberd"), {0, 0.5f, 0.2f}, {0.08f, 1.7f, 0.08f}, kSteel}};
            break;
    }
    // The empty position puts the item right on the backpack node, 1.1 up and 0.35 behind the
    // body's middle.
    if (level >= 2) parts.push_back({kBackPath, container == 1 ? n("quiver") : n("backpack"), {}, {0.5f, 0.5f, 0.25f}, kLeather});
    return parts;
}

// Walks the path one name at a time and returns the last node, making those that are not there
// yet. Parts with a common start share nodes: a knight's sword and shield hang under one Bip001.
// An empty path returns the character itself.
Engine::Transform* Attachment(Engine::Transform* chara, const std::string& path) {
    Engine::Transform* at = chara;
    std::size_t start = 0;
    while (start < path.size()) {
        // For "Bip001/R_hand_container" the first slash is at 6, so the step is "Bip001" and start
        // moves to 7. No slash follows, so the rest is the last step and start jumps to the end,
        // which stops the loop.
        const std::size_t slash = path.find('/', start);
        const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Engine::Transform* next = at->Find(step);
        if (!next) {
            next = Engine::GameObject::Create(step, at)->GetTransform();
            next->SetLocalPosition(AttachmentPosition(step));
        }
        at = next;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return at;
}

void ModelBox(Engine::Transform* parent, const std::string& name, Engine::Vector3 at, Engine::Vector3 size, Engine::Color colour) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    go->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::Mesh::Box(size);
    go->AddComponent<Engine::MeshRenderer>()->GetMaterial()->SetColor(colour);
}

// Adds the body directly under the character, then the face, then the parts. The face already
// makes Bip001 and Bip001 Head, and the parts reuse them.
void BuildCharacter(Engine::Transform* container, int index, int level) {
    Engine::GameObject* chara = Engine::GameObject::Create(fmt::format("Lv{}", level), container);
    chara->GetTransform()->SetLocalPosition({0, 0, kRowPitch * static_cast<float>(level - 1)});
    chara->AddComponent<Engine::Animator>();
    const Engine::Color body = CharaToolScene::BodyColour(index, level);
    ModelBox(chara->GetTransform(), fmt::format("body{:02}", level), {0, 0.75f, 0}, {0.8f, 1.1f, 0.5f}, body);
    // The face: under the head bone, not an attachment, so the table skips it.
    ModelBox(Attachment(chara->GetTransform(), "Bip001/Bip001 Head"), "face", {0, -0.05f, 0}, {0.42f, 0.42f, 0.42f}, kSkin);
    if (index == 0 && level == 3) ModelBox(chara->GetTransform(), "horse01", {0, 0.3f, 0.1f}, {0.9f, 0.6f, 1.6f}, body);
    for (const PartSpec& part : PartsOf(index, level))
        ModelBox(Attachment(chara->GetTransform(), part.path), part.name, part.at, part.size, part.colour);
}

}  // namespace

// Scales red, green and blue by 1, 0.78 and 0.56 for levels 1 to 3 and leaves alpha at 1. Knight
// Lv3 gets 0.85 * 0.56 = 0.476 red, and 0.112 green and blue.
Engine::Color CharaToolScene::BodyColour(int container, int level) {
    static constexpr Engine::Color kBase[] = {{0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.25f, 1}, {0.3f, 0.35f, 0.95f, 1}, {0.95f, 0.6f, 0.1f, 1}};
    const Engine::Color base = kBase[container];
    const float k = 1 - 0.22f * static_cast<float>(level - 1);   // deeper with the level
    return {base.r * k, base.g * k, base.b * k, 1};
}

// Spreads the buttons around x 320, one width plus 10 apart: centres at 110, 320 and 530, all at y
// 1136 - 24 - 32 = 1080. The search stops at index 2, so a name that is not in the table gives the
// last button's place.
Engine::Vector2 CharaToolScene::ButtonCentre(const char* name) {
    int index = 0;
    while (index < 2 && std::string(kButtons[index]) != name) ++index;
    return {320 + (static_cast<float>(index) - 1) * (kButtonSize.x + 10), 1136 - 24 - kButtonSize.y / 2};
}

void CharaToolScene::Build() {
    std::vector<Engine::Transform*> containers;
    for (int i = 0; i < 4; ++i) {
        Engine::Transform* container = Engine::GameObject::Create(kContainers[i])->GetTransform();
        // Centres the four columns on x 0: -3.75, -1.25, 1.25 and 3.75.
        container->SetPosition({(static_cast<float>(i) - 1.5f) * kColumnPitch, 0, 0});
        for (int level = 1; level <= kLevels; ++level) BuildCharacter(container, i, level);
        containers.push_back(container);
    }

    Engine::GameObject* camGo = Engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camera = camGo->AddComponent<Engine::Camera>();
    camera->backgroundColor = kBackground;
    // Reads the camera field, so it has to follow the assignment above.
    PlaceOverview();

    output = GetGameObject()->AddComponent<MergeCharaOutPutTool>();
    output->SetRootContainer(containers);
    shots = GetGameObject()->AddComponent<ScreenShotTool>();
    shots->SetRootContainer(containers);
    shots->camera = camera.Get();
    shots->cameraOffset = kShotOffset;
    // Lv1 exists by now because the characters were built first; containers[0] is the Knight.
    shots->fiestTargetGameObject = containers[0]->Find("Lv1")->GetGameObject();

    Engine::RectTransform* canvasRect = DemoCanvas();
    canvas = canvasRect->GetGameObject()->GetComponent<Engine::Canvas>();
    label = Scenes::Label(Box("Label", canvasRect, kLabelRect), 20, kInk);
    const auto add = [&](const char* name, std::function<void()> onClick) {
        // Turns the centre into the corner the rect wants, (110, 1080) into (10, 1048), so the
        // drawn button and ButtonCentre stay in step.
        const Engine::Vector2 c = ButtonCentre(name);
        DemoButton(name, canvasRect, {c.x - kButtonSize.x / 2, c.y - kButtonSize.y / 2, kButtonSize.x, kButtonSize.y}, this,
                   std::move(onClick));
    };
    add("Output", [this] { OnOutput(); });
    add("TestScreenShot", [this] { OnTestScreenShot(); });
    add("AllScreenShot", [this] { OnAllScreenShot(); });
    label->SetText("Output / TestScreenShot / AllScreenShot");
}

void CharaToolScene::PlaceOverview() {
    Engine::Transform* t = camera->GetTransform();
    // The position goes first because LookAt takes its direction from it.
    t->SetPosition(kOverviewPosition);
    t->LookAt(kOverviewLookAt);
}

void CharaToolScene::OnOutput() {
    // The error code keeps current_path from throwing; on failure the folder is empty and the
    // label shows the tool's path alone.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    label->SetText(output->Output() ? "wrote " + (folder / output->lastOutputPath).string()
                                    : std::string("the character table could not be written (see the log)"));
}

void CharaToolScene::StartShooting() {
    // The shots show the models alone: no buttons, facing the camera.
    canvas->SetEnabled(false);
    // Replaces the downward tilt that the overview's LookAt left.
    camera->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    // Tells Update that there is a view to restore once the tool stops.
    wasShooting = true;
}

void CharaToolScene::OnTestScreenShot() {
    // The view is set up before the tool starts, so that the buttons are already hidden for the
    // first picture.
    StartShooting();
    shots->TestScreenShot();
}

void CharaToolScene::OnAllScreenShot() {
    StartShooting();
    shots->AllScreenShot();
}

void CharaToolScene::Update() {
    // Goes on only when a batch was started and has ended. Clearing the flag next makes the
    // restore run once per batch.
    if (!wasShooting || shots->IsShooting()) return;
    wasShooting = false;
    canvas->SetEnabled(true);
    PlaceOverview();
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    std::string text = fmt::format("{} screenshots in {}", shots->shotFiles.size(), folder.string());
    // Three names to a line below the count: five files give a line of three and a line of two.
    for (std::size_t i = 0; i < shots->shotFiles.size(); ++i) text += (i % 3 == 0 ? "\n" : "  ") + shots->shotFiles[i];
    label->SetText(text);
}

void RegisterCharaToolScene() {
    Engine::SceneRegistry::Register("CharaToolScene", [](Engine::Scene&) {
        // The sheet is loaded before Build makes the canvas and the buttons, so its sprites are
        // there by then.
        Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
        Engine::GameObject::Create("CharaToolScene")->AddComponent<CharaToolScene>()->Build();
    });
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
