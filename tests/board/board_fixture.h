#pragma once
// A 640 x 1136 screen-space canvas with an event system and the board's
// scene widgets, a small puzzle written as a packaged asset, and taps at the
// cells' screen positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Client/Game/Container/WordCellContainer.h"
#include "Client/Game/Containers/WordContainer.h"
#include "Client/Game/Controllers/WordController.h"
#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Word/QuestionWordData.h"
#include "Client/Game/Word/Utf16.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/WordBoard.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/crossword/crossword_fixtures.h"

namespace BoardTest {

using Client::Game::Container::WordCellContainer;
using Client::Game::Containers::WordContainer;
using Client::Game::Controllers::WordController;
using Client::Game::Model::CellData;
using Client::Game::Model::CrossWordData;
using Client::Game::Model::Master::CrosswordMasters;
using Client::Game::Model::Master::WordMaster;
using Client::Game::Word::QuestionData;
using Client::Game::Word::QuestionWordData;
using Cell = Engine::Vector2Int;
using Dir = QuestionData::Direction;
using States = WordCellContainer::States;

// A word of a hand-made puzzle: reading, display form, first cell, direction.
struct PlacedWord {
    std::string reading;
    std::string word;
    Cell position;
    Dir direction;
};

// Where the fixture puts a hand-made puzzle's words, so that the controller's
// shift to 0 is always at work.
inline constexpr Cell kOffset{4, 3};

inline std::string StateName(States s) {
    static const char* names[] = {"Space", "Empty", "Wrong", "Match", "Set", "NotSet"};
    return names[static_cast<int>(s)];
}

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Client::Scenes::RegisterWordBoardTemplates();
        auto* go = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
        go->AddComponent<Engine::Canvas>();
        go->AddComponent<Engine::CanvasScaler>();
        canvasRoot = go->GetTransformAs<Engine::RectTransform>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    void TearDown() override { CrosswordMasters::Clear(); }

    void Build(const Client::Scenes::WordBoardLayout& layout = {}) {
        board = Client::Scenes::BuildWordBoard(canvasRoot, layout);
        view = board.container;
        controller = board.controller;
        Engine::Canvas::ForceUpdateCanvases();
    }

    // Registers the word table (ids 1, 2, ... in word order), writes the
    // puzzle "question<n>_0" with the words placed at kOffset and blanks at
    // the given board cells (tiles in that order; every other letter shown),
    // and starts the controller on it.
    void Play(const std::vector<PlacedWord>& words, const std::vector<Cell>& blanks,
              const Client::Scenes::WordBoardLayout& layout = {}) {
        nlohmann::json table = nlohmann::json::array();
        QuestionWordData asset;
        std::vector<std::pair<Cell, std::u16string>> letters;
        int id = 1;
        for (const auto& w : words) {
            table.push_back({{"id", id}, {"reading", w.reading}, {"word", w.word}});
            asset.questionDatas.emplace_back(id++, w.position + kOffset, w.direction);
            const std::u16string reading = Client::Game::Word::ToUtf16(w.reading);
            for (std::size_t k = 0; k < reading.size(); ++k) {
                const Cell at = w.position + QuestionData::GetOffsetDir(w.direction) * static_cast<int>(k);
                const std::u16string kana(1, reading[k]);
                auto same = std::find_if(letters.begin(), letters.end(), [&](const auto& l) { return l.first == at; });
                if (same == letters.end()) {
                    letters.emplace_back(at, kana);
                } else {
                    EXPECT_EQ(same->second, kana) << "crossing letters differ at " << at.x << "," << at.y;
                }
            }
        }
        const auto isBlank = [&](Cell c) { return std::find(blanks.begin(), blanks.end(), c) != blanks.end(); };
        auto entry = [](Cell c, const std::u16string& kana, CrossWordData::Type type) {
            return CrossWordData(CellData(c.x + kOffset.x, c.y + kOffset.y, kana, true), type);
        };
        for (const auto& [at, kana] : letters)
            if (!isBlank(at)) asset.crossWordData.push_back(entry(at, kana, CrossWordData::Type::Head));
        for (const Cell b : blanks) {
            auto letter = std::find_if(letters.begin(), letters.end(), [&](const auto& l) { return l.first == b; });
            ASSERT_NE(letter, letters.end()) << "no letter at blank " << b.x << "," << b.y;
            asset.crossWordData.push_back(entry(b, letter->second, CrossWordData::Type::Other));
        }
        CrosswordMasters::Set(std::make_unique<WordMaster>(table));
        const std::string name = "question" + std::to_string(words.size()) + "_0";
        Res().Write("WordData/" + name + ".json", asset.ToJson());

        // A blank share that keeps exactly the given cells blank: the shown
        // count truncates from shown + 0.5.
        const auto numChar = static_cast<float>(asset.crossWordData.size());
        const float blankRate = (static_cast<float>(blanks.size()) - 0.5f) / numChar;
        Build(layout);
        controller->Initialize(view, static_cast<int>(words.size()), 0, blankRate);
        h.Step();
    }

    WordCellContainer* CellAt(Cell c) const { return view->GetProbremCell(c); }
    WordCellContainer* Tile(std::size_t i) const { return view->StockCellList().at(i).Get(); }
    std::string StateAt(Cell c) const { return StateName(CellAt(c)->GetState()); }
    std::string TextAt(Cell c) const { return CellAt(c)->GetText(); }

    static Engine::Vector2 ScreenPoint(const WordCellContainer* cell) {
        return cell->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect().center();
    }
    // A tap at the cell's screen position, through the event system.
    void Tap(const WordCellContainer* cell) { h.Tap(ScreenPoint(cell)); }
    void TapCell(Cell c) { Tap(CellAt(c)); }
    void TapTile(std::size_t i) { Tap(Tile(i)); }

    std::string BannerText() const {
        return board.banner->GetGameObject()->GetComponentInChildren<Engine::Text>(true)->GetText();
    }

    // A temporary resource folder, made on first use: a test may read the
    // committed resources before.
    CrosswordTest::ResourceFolder& Res() {
        if (!res) res.emplace();
        return *res;
    }

    Engine::Testing::Harness h;
    std::optional<CrosswordTest::ResourceFolder> res;
    Engine::RectTransform* canvasRoot = nullptr;
    Client::Scenes::WordBoard board;
    WordContainer* view = nullptr;
    WordController* controller = nullptr;
};

}  // namespace BoardTest
