#pragma once
// A table of master records read from a JSON array, in file order; each
// record class maps its JSON members with a static Read(record, object).
//
// The crossword's tables stand on this until the master registry's table base
// takes them over; records keep their addresses for the table's life.
//
// Parsing: the text must be a JSON array of objects. Members a record class
// does not know are ignored; missing ones keep their defaults (id -1). A value
// of the wrong kind is logged and leaves the field at its default.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Client::Game::Model::Master {

template <class T>
class RecordTable {
public:
    using Record = T;

    explicit RecordTable(std::vector<T> records) {
        records_.reserve(records.size());
        for (auto& r : records) records_.push_back(std::make_unique<T>(std::move(r)));
    }
    virtual ~RecordTable() = default;
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;

    // A new list of every record, in file order.
    std::vector<T*> GetAllRecord() const {
        std::vector<T*> all;
        all.reserve(records_.size());
        for (const auto& r : records_) all.push_back(r.get());
        return all;
    }

private:
    std::vector<std::unique_ptr<T>> records_;
};

// ---- Reading records ------------------------------------------------------

namespace Detail {

inline void LogBadMember(const char* member) {
    Engine::Log::Error(std::string("Master record member ") + member + " has a value of the wrong kind");
}

}  // namespace Detail

// An int member: integers, reals rounded to the nearest (ties to even), and
// decimal texts.
inline void ReadMember(const nlohmann::json& object, const char* member, int& field) {
    const auto it = object.find(member);
    if (it == object.end()) return;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v >= INT32_MIN && v <= INT32_MAX) {
            field = static_cast<int>(v);
            return;
        }
    } else if (it->is_number_float()) {
        const double v = std::nearbyint(it->get<double>());
        if (v >= INT32_MIN && v <= INT32_MAX) {
            field = static_cast<int>(v);
            return;
        }
    } else if (it->is_string()) {
        try {
            std::size_t used = 0;
            const std::string& text = it->get_ref<const std::string&>();
            const int v = std::stoi(text, &used);
            if (used == text.size()) {
                field = v;
                return;
            }
        } catch (const std::exception&) {
        }
    }
    Detail::LogBadMember(member);
}

// A text member: texts as they are, numbers and booleans as their JSON text.
inline void ReadMember(const nlohmann::json& object, const char* member, std::string& field) {
    const auto it = object.find(member);
    if (it == object.end()) return;
    if (it->is_string()) {
        field = it->get<std::string>();
    } else if (it->is_primitive() && !it->is_null()) {
        field = it->dump();
    } else {
        Detail::LogBadMember(member);
    }
}

// The records of a JSON array; empty (logged) when the text is not an array
// of objects.
template <class T>
std::optional<std::vector<T>> ParseRecords(std::string_view json, const std::string& masterName) {
    const auto root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_array()) {
        Engine::Log::Error("Master " + masterName + " is not a JSON array");
        return std::nullopt;
    }
    std::vector<T> records;
    records.reserve(root.size());
    for (const auto& object : root) {
        if (!object.is_object()) {
            Engine::Log::Error("Master " + masterName + " holds an element that is not an object");
            return std::nullopt;
        }
        T record;
        T::Read(record, object);
        records.push_back(std::move(record));
    }
    return records;
}

// A table built from a JSON array; null (logged) when the text does not read.
template <class Table>
std::unique_ptr<Table> LoadTable(std::string_view json, const std::string& masterName) {
    auto records = ParseRecords<typename Table::Record>(json, masterName);
    if (!records) return nullptr;
    return std::make_unique<Table>(std::move(*records));
}

}  // namespace Client::Game::Model::Master
