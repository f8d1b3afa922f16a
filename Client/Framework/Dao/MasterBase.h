#pragma once
// Master tables: the records of one JSON array, in file order, keyed by id.
//
// A table class names itself with KG_MASTER and inherits the constructor:
//
//   class WordMaster : public MasterBase<WordModel> {
//       KG_MASTER(WordMaster, "Client.Game.Model.Master.WordMaster")
//   };
//
// Data errors are logged and never fatal: a text that is not an array gives
// an empty table, an element that is not an object is skipped, a repeated id
// keeps the first record.

#include <fmt/format.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Client/Framework/Dao/ModelBase.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace Client::Framework::Dao::Master {

// What the registry and Heap hold: any table.
class MasterTable {
public:
    virtual ~MasterTable() = default;
    // The table class's full name ("Client.Game.Model.Master.WordMaster").
    virtual const std::string& DictionaryKey() const = 0;
    virtual std::size_t Count() const = 0;
};

template <class T>
class MasterBase : public MasterTable {
public:
    using Model = T;

    explicit MasterBase(const nlohmann::json& list, std::string_view context = "master") {
        if (!list.is_array()) {
            Engine::Log::Error(fmt::format("{}: the master text is not a JSON array", context));
            return;
        }
        std::size_t index = 0;
        for (const auto& element : list) {
            ++index;
            if (!element.is_object()) {
                Engine::Log::Error(fmt::format("{}: element {} is not an object; skipped", context, index));
                continue;
            }
            auto record = std::make_unique<T>();
            record->Initialize(element, std::string(context));
            const std::string key = record->DictionaryKey();
            if (byKey_.count(key)) {
                Engine::Log::Error(fmt::format("{}: id {} appears again; the first record is kept", context, key));
                continue;
            }
            byKey_.emplace(key, record.get());
            records_.push_back(std::move(record));
        }
    }

    // The record whose key is modelkey (the id as decimal text), or null.
    T* GetRecord(const std::string& modelkey) const {
        auto it = byKey_.find(modelkey);
        return it == byKey_.end() ? nullptr : it->second;
    }
    T* GetRecord(int id) const { return GetRecord(std::to_string(id)); }
    // A new list of all records in file order.
    std::vector<T*> GetAllRecord() const {
        std::vector<T*> out;
        out.reserve(records_.size());
        for (const auto& r : records_) out.push_back(r.get());
        return out;
    }
    std::size_t Count() const override { return records_.size(); }

protected:
    // Linear scans in file order: the first record for which match holds
    // (null when none), and every such record.
    template <class Match>
    T* FindFirst(Match match) const {
        for (const auto& r : records_)
            if (match(*r)) return r.get();
        return nullptr;
    }
    template <class Match>
    std::vector<T*> FindAll(Match match) const {
        std::vector<T*> out;
        for (const auto& r : records_)
            if (match(*r)) out.push_back(r.get());
        return out;
    }

    std::vector<std::unique_ptr<T>> records_;        // modelDict, in insertion order
    std::unordered_map<std::string, T*> byKey_;
};

}  // namespace Client::Framework::Dao::Master

#define KG_MASTER(Type, FullNameLiteral)                                                           \
public:                                                                                            \
    static constexpr std::string_view kFullName = FullNameLiteral;                                 \
    static constexpr std::string_view kSimpleName = ::Engine::Detail::SimpleNameOf(FullNameLiteral); \
    explicit Type(const nlohmann::json& list) : MasterBase(list, kSimpleName) {}                   \
    const std::string& DictionaryKey() const override {                                            \
        static const std::string key(kFullName);                                                   \
        return key;                                                                                \
    }                                                                                              \
                                                                                                   \
private:
