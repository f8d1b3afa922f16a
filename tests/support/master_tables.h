#pragma once
// Master tables for tests: a table of JSON text put into the master registry
// (the heap) in place of the packaged one, and the packaged tables and sprite
// sheets read as the start-up reads them.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Client/Framework/Dao/Heap.h"
#include "engine/resources/resources.h"

namespace Testing {

// Installs table T, parsed from `json`, under its class name.
template <class T>
void Table(const std::string& json) {
    Client::Framework::Dao::Heap::Instance()->data[std::string(T::kSimpleName)] =
        std::make_unique<T>(nlohmann::json::parse(json));
}

// The packaged table T ("Texts/Master/" + its class name); an empty table,
// with a failed expectation, when it does not load as an array.
template <class T>
std::unique_ptr<T> LoadPackaged() {
    const auto json = Engine::Resources::LoadJson("Texts/Master/" + std::string(T::kSimpleName));
    EXPECT_TRUE(json && json->data.is_array()) << T::kSimpleName;
    return std::make_unique<T>(json && json->data.is_array() ? json->data : nlohmann::json::array());
}

// Installs the packaged table T in the registry.
template <class T>
void InstallPackaged() {
    Client::Framework::Dao::Heap::Instance()->data[std::string(T::kSimpleName)] = LoadPackaged<T>();
}

// The sprite names of a packaged sheet.
inline std::set<std::string> SheetSprites(const std::string& sheet) {
    std::set<std::string> names;
    const auto sprites = Engine::Resources::LoadSprites(sheet);
    EXPECT_TRUE(sprites) << sheet;
    if (sprites)
        for (const auto& s : *sprites) names.insert(s->name);
    return names;
}

}  // namespace Testing
