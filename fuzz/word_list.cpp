// The word-list tool's steps: the input as the raw word list and, after a
// line "--", the NG word list; the filtered list is written as the tool does.
#include "Client/Game/Word/ForbiddenWordChecker.h"
#include "engine/core/application.h"
#include "engine/testing/harness.h"
#include "fuzz/fuzz_support.h"

namespace {
ForbiddenWordChecker* checker = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    static Engine::Testing::Harness harness;   // lives for the whole run
    checker = Engine::GameObject::Create("ForbiddenWordChecker")->AddComponent<ForbiddenWordChecker>();
    Engine::Application::SetDataPath(FuzzSupport::Scratch());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = FuzzSupport::Parts(FuzzSupport::Text(data, size), 2);
    FuzzSupport::WriteScratch("Client/Resources/Texts/Word/WordList.txt", parts.front());
    FuzzSupport::WriteScratch("Client/Resources/Texts/Word/NgWord.txt", parts.size() > 1 ? parts.back() : std::string_view());
    auto words = ForbiddenWordChecker::LoadWordList("Texts/Word/WordList");
    const auto forbidden = ForbiddenWordChecker::LoadWordList("Texts/Word/NgWord");
    if (!words || !forbidden) return 0;
    checker->RemoveForbiddenWord(*words, *forbidden);
    ForbiddenWordChecker::ConvertKatakana(*words);
    (void)ForbiddenWordChecker::ExportCSV(*words);
    return 0;
}
