/*
 * Test double for play recording, with a small GIF encoder that produces the files it saves.
 * Requests are written to calls at once, while their results go through MainThread::Post. A
 * thumbnail takes one post; a save chains posts through PostStep, one for each entry of
 * progressSteps and a last one that writes the file. The script fields are read when a post runs,
 * so changing them during a save affects the steps still to come.
 */
#include "engine/testing/fake_play_recording.h"

#include <cstdint>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/main_thread.h"

namespace Engine::Testing {

namespace {

// GIF stores 16-bit numbers low byte first: 300 is 0x012C and goes out as 2C 01. Bits above the
// sixteenth are dropped.
void PutWord(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

// Codes of a fixed width packed from the least significant bit, as GIF's
// LZW stream wants them.
class BitWriter {
public:
    // Fewer than 8 bits stay in acc_ between calls, so a 3-bit code never makes it hold more than
    // 10. The codes 4, 0, 0, 4 fill 12 bits: byte 04 goes out and the other four bits wait for the
    // next code.
    void Put(unsigned code, int bits) {
        acc_ |= code << used_;
        used_ += bits;
        while (used_ >= 8) {
            bytes_.push_back(static_cast<char>(acc_ & 0xff));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    // The last partial byte is padded with zero bits above the codes.
    std::string Finish() {
        if (used_ > 0) bytes_.push_back(static_cast<char>(acc_ & 0xff));
        return bytes_;
    }

private:
    std::string bytes_;
    unsigned acc_ = 0;
    int used_ = 0;
};

}  // namespace

std::string SolidGif(int width, int height, Color32 colour) {
    std::string gif = "GIF89a";
    PutWord(gif, width);
    PutWord(gif, height);
    gif.push_back(static_cast<char>(0xF0));   // a global table of 2 colours, 8 bits each
    gif.push_back(0);                         // background: colour 0
    gif.push_back(0);                         // square pixels
    for (std::uint8_t c : {colour.r, colour.g, colour.b, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}})
        gif.push_back(static_cast<char>(c));
    gif.push_back(0x2C);   // the image, all of the screen
    PutWord(gif, 0);
    PutWord(gif, 0);
    PutWord(gif, width);
    PutWord(gif, height);
    gif.push_back(0);

    // Uncompressed LZW: a clear code before every second pixel keeps every
    // code 3 bits wide (the table never reaches 8 entries).
    constexpr unsigned kClear = 4, kEnd = 5;
    // GIF allows no minimum below 2, even for two colours. That size makes the clear code 4, the
    // end code 5 and the first codes 3 bits wide.
    gif.push_back(2);   // minimum code size
    BitWriter bits;
    const long pixels = static_cast<long>(width) * height;
    for (long i = 0; i < pixels; ++i) {
        // After a clear the first pixel adds no table entry and the second adds entry 6, so
        // clearing again here stops the growth. An 8 x 6 image takes 24 clears, 48 pixels and one
        // end code: 73 codes, 219 bits, 28 bytes.
        if (i % 2 == 0) bits.Put(kClear, 3);
        bits.Put(0, 3);
    }
    bits.Put(kEnd, 3);
    const std::string data = bits.Finish();
    // A block's length is a single byte, so 600 bytes of data become blocks of 255, 255 and 90. No
    // block is empty here, since a length of 0 would end the image data.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        gif.push_back(static_cast<char>(block.size()));
        gif += block;
    }
    gif.push_back(0);      // end of the image data
    gif.push_back(0x3B);   // trailer
    return gif;
}

FakePlayRecording* FakePlayRecording::Install() {
    auto fake = std::make_unique<FakePlayRecording>();
    FakePlayRecording* raw = fake.get();
    PlayRecording::Use(std::move(fake));
    return raw;
}

float FakePlayRecording::ClipStartSeconds(int clip) const {
    return clip >= 0 && clip < ClipCount() ? clips[static_cast<std::size_t>(clip)].startSeconds : 0.0f;
}

// A clip out of range still gets an answer, with a null picture. The picture is built now, so
// later changes to clips or to the thumbnail size don't reach it.
void FakePlayRecording::RequestThumbnail(int clip, std::function<void(int, std::shared_ptr<Texture>)> onThumbnail) {
    calls.push_back("Thumbnail " + std::to_string(clip));
    std::shared_ptr<Texture> picture;
    if (clip >= 0 && clip < ClipCount()) {
        picture = std::make_shared<Texture>();
        picture->width = thumbnailWidth;
        picture->height = thumbnailHeight;
        picture->path = "clip" + std::to_string(clip);
        const Color32 c = clips[static_cast<std::size_t>(clip)].colour;
        picture->rgba.reserve(static_cast<std::size_t>(thumbnailWidth) * thumbnailHeight * 4);
        for (int i = 0; i < thumbnailWidth * thumbnailHeight; ++i)
            picture->rgba.insert(picture->rgba.end(), {c.r, c.g, c.b, c.a});
    }
    if (onThumbnail) MainThread::Post([clip, picture, onThumbnail = std::move(onThumbnail)] { onThumbnail(clip, picture); });
}

void FakePlayRecording::SaveGif(int clip, const std::string& fileName, GifSaveListener listener) {
    calls.push_back("SaveGif " + std::to_string(clip) + " " + fileName);
    PostStep(clip, fileName, std::move(listener), 0);
}

void FakePlayRecording::PostStep(int clip, std::string fileName, GifSaveListener listener, std::size_t step) {
    // A fake replaced before its answers run answers nothing.
    MainThread::Post([this, alive = std::weak_ptr<int>(alive_), clip, fileName = std::move(fileName),
                      listener = std::move(listener), step]() mutable {
        // alive_ is destroyed with the fake, so this test must come before any member is read
        // through this.
        if (alive.expired()) return;
        if (step < progressSteps.size()) {
            if (listener.onProgress) listener.onProgress(clip, progressSteps[step]);
            PostStep(clip, std::move(fileName), std::move(listener), step + 1);
            return;
        }
        std::string path;
        // The clip index is checked here and not in SaveGif, since clips may have changed in the
        // frames between. Any failed condition, or a failed write, leaves path empty, which is how
        // onSaved learns of the failure.
        if (!failSave && clip >= 0 && clip < ClipCount() && IsPlainFileName(fileName)) {
            const auto file = Application::PersistentDataPath() / fileName;
            if (WriteFileAtomic(file, SolidGif(8, 6, clips[static_cast<std::size_t>(clip)].colour)))
                path = file.string();
        }
        // Applied last, so it also replaces the empty path of a failed save.
        if (reportedPath) path = *reportedPath;
        if (listener.onSaved) listener.onSaved(clip, path);
    });
}

}  // namespace Engine::Testing
