/*
 * Takes screenshots through ScreenShot and reads the written files back to see which frame they
 * hold. A capture runs its first callback, writes the frame drawn after it, and about 0.3 s later
 * calls the second with the file name, or with an empty name if it failed. The scene is a red
 * square on white, so one pixel in the middle tells whether the square was drawn.
 */
#include <filesystem>

#include "Client/Framework/Core/ScreenShot.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/resources/internal/image_decode.h"
#include "engine/ui/ui.h"
#include "tests/native/native_fixture.h"

using Client::Framework::Core::ScreenShot;

namespace {

constexpr Engine::Color kRed{1, 0, 0, 1};

// A camera over white and a red square in the middle of a canvas.
class Capture : public NativeTest::NativeFixture {
protected:
    void SetUp() override {
        NativeFixture::SetUp();
        Engine::Graphics::SetBackend(std::make_unique<Engine::NullRenderBackend>());   // frames are drawn
        auto* camera = Engine::GameObject::Create("Main Camera");
        // The tag marks this as the scene's main camera; its white background is what shows once
        // the square is hidden.
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>()->backgroundColor = Engine::Color::White;
        auto* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* square = Engine::GameObject::Create<Engine::RectTransform>("Square", canvas->GetTransform());
        auto* rect = square->GetTransformAs<Engine::RectTransform>();
        rect->SetSizeDelta({200, 200});
        square->AddComponent<Engine::Image>()->SetColor(kRed);
        this->square = square;
    }
    // The pixel in the middle of the file (the middle of the square).
    Engine::Color32 Middle(const std::filesystem::path& file) {
        std::string error;
        auto image = Engine::Detail::DecodeImage(file, error);
        // An unreadable file is recorded as a failure with the decoder's message, and a default
        // colour is returned so that the caller can go on.
        if (!image) {
            ADD_FAILURE() << error;
            return {};
        }
        return Engine::PixelAt(*image, image->width / 2, image->height / 2);
    }
    void Take(const std::string& file) {
        ScreenShot::Instance()->Capture(
            file, [this] { ++before; }, [this](const std::string& f) { after.push_back(f); });
    }

    Engine::GameObject* square = nullptr;
    int before = 0;
    std::vector<std::string> after;
};

TEST_F(Capture, TheFrameDrawnAfterBeforeFuncIsWritten) {
    h.Step();
    // Hiding the square inside the first callback is the point of the test: the file may show only
    // what is drawn after that callback.
    ScreenShot::Instance()->Capture(
        "shot.png", [this] { square->SetActive(false); }, [this](const std::string& f) { after.push_back(f); });
    h.Step();
    ASSERT_TRUE(std::filesystem::exists(data.Path() / "shot.png"));
    const Engine::Color32 middle = Middle(data.Path() / "shot.png");
    // Red is 255 for both white and the square, so green decides: 255 for white, 0 for the square.
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.g, 255);   // white: the square was hidden
    // The file is already written, so showing the square again does not change it; only the second
    // callback is still due.
    square->SetActive(true);
    h.Step();
    EXPECT_TRUE(after.empty());
    h.StepSeconds(0.25f);
    EXPECT_TRUE(after.empty());
    // The steps of 0.25 s and 0.1 s put the answer on either side of 0.3 s.
    h.StepSeconds(0.1f);
    EXPECT_EQ(after, std::vector<std::string>{"shot.png"});

    Take("shown.png");   // the square again
    h.StepSeconds(0.5f);
    const Engine::Color32 red = Middle(data.Path() / "shown.png");
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
}

TEST_F(Capture, AFailedCaptureIsLoggedAndAnswersAnEmptyNameAtTheSameMoment) {
    h.Step();
    // Writing a file inside it creates a folder named "taken", so the last name below points at a
    // folder and cannot be written as a file.
    data.Write("taken/.keep", "");
    // The length 7 keeps the zero byte inside the name; without it the string would end after "a".
    // The name "a/../../shot.png" goes into a folder first and then climbs out of the data folder.
    const std::string names[] = {"", "/tmp/kanagrid-shot.png", "../shot.png", "a/../../shot.png", "a\\b.png",
                                 std::string("a\0b.png", 7), "missing/shot.png", "taken"};
    for (const auto& name : names) {
        after.clear();
        Take(name);
        // 0.2 s is before the answer and 0.4 s after it, the same timing as for a successful
        // capture, so callers need no separate case for failure.
        h.StepSeconds(0.2f);
        EXPECT_TRUE(after.empty()) << name;
        h.StepSeconds(0.2f);
        EXPECT_EQ(after, std::vector<std::string>{""}) << name;
    }
    // The first callback runs for all eight names, the refused ones too, so whatever it hides can
    // be brought back in the second.
    EXPECT_EQ(before, 8);
    EXPECT_FALSE(std::filesystem::exists("/tmp/kanagrid-shot.png"));
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "shot.png"));
    EXPECT_TRUE(log.Contains("ScreenShot: refused the file name"));
    EXPECT_TRUE(log.Contains("ScreenShot: the capture was not written"));
}

TEST_F(Capture, ASecondCopyRemovesItself) {
    ScreenShot* kept = ScreenShot::Instance();
    auto* copy = Engine::GameObject::Create("Other")->AddComponent<ScreenShot>();
    // The copy marks itself for removal while it is being added, but it is gone from its object
    // only after the next step.
    EXPECT_TRUE(copy->IsDestroying());
    h.Step();
    EXPECT_EQ(ScreenShot::Instance(), kept);
    // Only the extra component goes. The object it was added to stays and can still be found.
    EXPECT_EQ(Engine::GameObject::Find("Other")->GetComponent<ScreenShot>(), nullptr);
}

}  // namespace
