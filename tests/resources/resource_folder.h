#pragma once
// A temporary data folder holding Client/Resources, made the application's
// data path for the test's lifetime; object templates registered during the
// test are cleared with it.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/object_template.h"
#include "tests/support/temp_dir.h"

namespace ResourcesTest {

class ResourceFolder {
public:
    ResourceFolder() : saved_(Engine::Application::DataPath()) { Engine::Application::SetDataPath(dir_.Path()); }
    ~ResourceFolder() {
        Engine::Application::SetDataPath(saved_);
        Engine::Templates::Clear();
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    // Writes a file below Client/Resources.
    void Write(const std::string& relative, const std::string& content) const {
        dir_.Write("Client/Resources/" + relative, content);
    }
    // Copies a file of tests/resources/fixtures below Client/Resources.
    void CopyFixture(const std::string& fixture, const std::string& relative) const {
        const std::filesystem::path target = dir_.Path() / "Client/Resources" / relative;
        std::filesystem::create_directories(target.parent_path());
        const char* source = std::getenv("KANAGRID_SOURCE_DIR");
        std::filesystem::copy_file(std::filesystem::path(source ? source : ".") / "tests/resources/fixtures" / fixture, target,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    Testing::TempDir dir_;
    std::filesystem::path saved_;
};

// Sprites/<sheet>.json + .png: a 4 x 2 image (fixtures/sheet.png) with the
// given sprite entries.
inline void WriteSheet(const ResourceFolder& folder, const std::string& sheet, const std::string& spritesJson) {
    folder.CopyFixture("sheet.png", "Sprites/" + sheet + ".png");
    folder.Write("Sprites/" + sheet + ".json",
                 R"({"image": ")" + sheet + R"(.png", "width": 4, "height": 2, "sprites": )" + spritesJson + "}");
}

}  // namespace ResourcesTest
