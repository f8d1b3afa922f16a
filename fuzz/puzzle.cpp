// The puzzle asset and the board built from it: the input as the prepared
// puzzle "question1_0", loaded and played a little on the board with the
// shipped word table.
#include "Client/Game/Containers/WordContainer.h"
#include "Client/Game/Controllers/WordController.h"
#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Word/QuestionWordData.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/WordBoard.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "fuzz/fuzz_support.h"

namespace {
using Client::Game::Model::Master::CrosswordMasters;
using Client::Game::Model::Master::WordMaster;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    Engine::Application::SetDataPath(FuzzSupport::SourceDir());
    if (!CrosswordMasters::LoadPackaged<WordMaster>()) FuzzSupport::Broken("no word table");
    Engine::Application::SetDataPath(FuzzSupport::Scratch());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::WriteScratch("Client/Resources/WordData/question1_0.json", FuzzSupport::Text(data, size));
    if (!Client::Game::Word::QuestionWordData::Load("question1_0")) return 0;

    Engine::Testing::Harness h;
    Client::Scenes::RegisterWordBoardTemplates();
    auto* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    const auto board = Client::Scenes::BuildWordBoard(canvas->GetTransformAs<Engine::RectTransform>());
    board.controller->Initialize(board.container, 1, 0, 0.5f);
    h.Step();
    // A few moves: each tile into the cursor cell, then a hint.
    for (const auto& tile : board.container->StockCellList()) {
        if (auto* t = tile.Get()) board.controller->OnTouchedStockCell(t->GetPosition().x, t->GetPosition().y);
    }
    for (const auto& cell : board.container->ProbremCellList()) {
        if (auto* c = cell.Get()) board.controller->OnTouchedProbremCell(c->GetPosition().x, c->GetPosition().y);
    }
    board.controller->SetAnswer();
    h.Step(2);
    return 0;
}
