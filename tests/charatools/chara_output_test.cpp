// The character table: part slots, weapon kinds, levels, the exact text and
// the dated file name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "Client/Game/Tools/MergeCharaOutPutTool.h"
#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "tests/support/in_folder.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::GameObject;
using Engine::Transform;

// The working folder, for one test.
using ::Testing::InFolder;

// A null parent makes a root object, which is how the tests create their containers.
Transform* Node(const std::string& name, Transform* parent) { return GameObject::Create(name, parent)->GetTransform(); }

// A part: a box renderer named `name` under the path of objects below chara
// ("Bip001/Bip001 L Hand"); an empty path puts it directly under chara.
void Part(Transform* chara, const std::string& path, const std::string& name) {
    Transform* at = chara;
    std::size_t start = 0;
    // Each pass handles one step of the path. For "Bip001/Bip001 L Hand" the first pass takes
    // "Bip001" and moves start to 7; the second finds no further slash, takes the rest and sets
    // start to the size, which ends the loop. An empty path never enters it.
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Transform* next = at->Find(step);
        // An existing object is reused, so both hands and the head of one character hang under a
        // single Bip001.
        at = next ? next : Node(step, at);
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    // The part itself is created anew even when its folder exists, so two parts can compete for
    // the same slot.
    GameObject* go = GameObject::Create(name, at);
    go->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::Mesh::Cube(0.2f);
    go->AddComponent<Engine::MeshRenderer>();
}

constexpr const char* kLeft = "Bip001/Bip001 L Hand";
constexpr const char* kRight = "Bip001/R_hand_container";
constexpr const char* kHead = "Bip001/Bip001 Head/HEAD_CONTAINER";

class CharaTable : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the harness must stay above the tool, whose
    // initialiser already creates a game object.
    Engine::Testing::Harness h;
    MergeCharaOutPutTool* tool = GameObject::Create("Tool")->AddComponent<MergeCharaOutPutTool>();
};

TEST_F(CharaTable, PartsFillTheirSlotsAndTheHandsNameTheWeapon) {
    Transform* heroes = Node("Heroes", nullptr);
    struct Case {
        const char* left;
        const char* right;
        const char* weapon;
    };
    // The expected weapon comes from the left hand if its name holds a keyword, otherwise from the
    // right: shield01 names no weapon, so halberd makes the fourth row a spear. With both hands
    // empty the answer is sword.
    const Case cases[] = {
        {"longbow", "sword01", "bow"},        // the left hand decides first
        {"staff02", "halberd", "magic"},
        {"", "", "sword"},                    // no hands
        {"shield01", "halberd", "spear"},
        {"shield01", "dagger_Sword", "sword"},
        {"LongBow", "glaive", "spear"},       // keywords are case-sensitive
        {"", "bardiche", "spear"},
    };
    // All seven characters are named "Lv", yet the rows expect levels 1 to 7, so the level is the
    // child's position in its container and not a number read from its name.
    for (const Case& c : cases) {
        Transform* chara = Node("Lv", heroes);
        Part(chara, "", "body01");
        if (*c.left) Part(chara, kLeft, c.left);
        if (*c.right) Part(chara, kRight, c.right);
    }
    tool->SetRootContainer({heroes});
    const std::string text = tool->BuildText();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The first case gives 1, bow, None, body01, longbow, sword01, None, None, with a tab
        // after the last column too.
        const std::string row = std::to_string(i + 1) + "\t" + c.weapon + "\tNone\tbody01\t" +
                                (*c.left ? c.left : "None") + "\t" + (*c.right ? c.right : "None") + "\tNone\tNone\t\n";
        // The newline in front ties the match to the start of a line.
        EXPECT_NE(text.find("\n" + row), std::string::npos) << row;
    }
}

TEST_F(CharaTable, SlotRulesAndTheExactTextOfTwoContainers) {
    Transform* knight = Node("Knight", nullptr);
    Transform* lv1 = Node("Lv1", knight);
    Part(lv1, kHead, "helmet01");
    Part(lv1, "", "body01");
    Part(lv1, "Bip001/Bip001 Head/HEAD_CONTAINER", "helmet_plume");   // Head is taken: skipped
    Part(lv1, kRight, "sword01");
    Part(lv1, "Bip001/Backpack_container", "backpack01");
    Transform* lv2 = Node("Lv2", knight);
    Part(lv2, "HEAD_CONTAINER001/hat_root", "hat02");   // the grandparent's name with "001"
    Part(lv2, "", "body02");
    // Creation order matters here: body02 comes first and takes Body, so horse01 falls through to
    // Horse.
    Part(lv2, "", "horse01");                           // a second body renderer: the horse
    Part(lv2, "Bip001/Bip001 L Hand", "staff02");
    Node("Lv3", knight);                                // nothing at all
    // The cape hangs directly under Lv1 like a body, so if it were read it would show up in the
    // Horse column, where None is expected.
    GameObject* hidden = GameObject::Create("cape", lv1);
    hidden->AddComponent<Engine::MeshRenderer>();
    hidden->SetActive(false);                            // inactive parts are not read

    Transform* archer = Node("Archer", nullptr);
    Transform* a1 = Node("Lv1", archer);
    Part(a1, kLeft, "longbow");
    Part(a1, "", "body_archer");

    tool->SetRootContainer({knight, archer});
    // Levels start again at 1 in each container, and an empty line stands between containers but
    // not after the last one.
    EXPECT_EQ(tool->BuildText(),
              "MergeCharacterData\n"
              "Level\tWeapon\tHead\tBody\tLeftHand\tRightHand\tBackPack\tHorse\t\n"
              "Knight\n"
              "1\tsword\thelmet01\tbody01\tNone\tsword01\tbackpack01\tNone\t\n"
              "2\tmagic\that02\tbody02\tstaff02\tNone\tNone\thorse01\t\n"
              "3\tsword\tNone\tNone\tNone\tNone\tNone\tNone\t\n"
              "\n"
              "Archer\n"
              "1\tbow\tNone\tbody_archer\tlongbow\tNone\tNone\tNone\t\n");
}

TEST_F(CharaTable, OutputWritesTheLocalDatesFileAndFailsInAnUnwritableFolder) {
    Transform* knight = Node("Knight", nullptr);
    Part(Node("Lv1", knight), "", "body01");
    tool->SetRootContainer({knight});
    ::Testing::TempDir dir;
    h.SetTimeZone("Asia/Tokyo");
    struct Case {
        double unix;
        const char* file;
    };
    // Tokyo is nine hours ahead, so 15:00 UTC is midnight of the next day there. Month and day are
    // joined without leading zeros: 7 March 2024 gives 202437.
    const Case cases[] = {
        {1763132400, "output_20251115.csv"},   // 2025-11-14 15:00 UTC: already the 15th in Tokyo
        {1709737200, "output_202437.csv"},     // 2024-03-06 15:00 UTC
    };
    {
        // The tool writes under a bare file name, so the working folder decides where the table
        // lands. The block ends this InFolder before the one for /proc begins.
        InFolder in(dir.Path());
        for (const Case& c : cases) {
            h.SetUnixTime(c.unix);
            ASSERT_TRUE(tool->Output()) << c.file;
            EXPECT_EQ(tool->lastOutputPath, c.file);
            EXPECT_EQ(Engine::ReadFile(dir / c.file), tool->BuildText()) << c.file;
        }
        // A second run the same day replaces the file.
        Part(Node("Lv2", knight), "", "body02");
        // The table now has one row more than the file on disk, so the comparison fails if the old
        // file is kept or appended to.
        ASSERT_TRUE(tool->Output());
        EXPECT_EQ(Engine::ReadFile(dir / "output_202437.csv"), tool->BuildText());
    }
    EXPECT_EQ(Engine::ReadFile(dir / "output_202437.csv")->substr(0, 3), "Mer");   // no byte-order mark

    Engine::LogCapture log;
    InFolder in("/proc");   // not writable, not even for root
    EXPECT_FALSE(tool->Output());
    EXPECT_TRUE(log.Contains("could not be written"));
}

}  // namespace
