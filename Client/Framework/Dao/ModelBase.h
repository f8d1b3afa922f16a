#pragma once
// Records of master tables.
//
// A record class names its fields once with KG_MODEL; a record is filled
// member by member from one JSON object by exact member name: members the
// class lacks are ignored, missing ones keep their defaults (id -1).
// Conversions: an integer into an int (out of the int range: a data error,
// logged, default kept); an integer or real into a float (beyond the float
// range: a data error too); a real into an int rounded half to even; a text
// into a number parsed as decimal; any value into a string as its text (a
// real in its shortest form, 3.0 as "3"); a boolean into a bool. Numbers
// go through the checked conversion shared with saved records (JsonNumber.h).
// Log lines show a short preview of a value, never the whole of it.
//
//   class WordModel : public ModelBase {
//   public:
//       std::string reading;
//       std::string word;
//       KG_MODEL(WordModel, reading, word)
//   };

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Client/Framework/Core/Reflect.h"

namespace Client::Framework::Dao::Model {

// Reads or writes one record's fields through a JSON object.
class FieldMapper {
public:
    enum class Mode { Fill, Dump };
    FieldMapper(Mode mode, const nlohmann::json* source, nlohmann::ordered_json* target, std::string context)
        : mode_(mode), source_(source), target_(target), context_(std::move(context)) {}

    void operator()(const char* name, int& field);
    void operator()(const char* name, std::int64_t& field);
    void operator()(const char* name, float& field);
    void operator()(const char* name, double& field);
    void operator()(const char* name, bool& field);
    void operator()(const char* name, std::string& field);

    // Conversions of one JSON value; empty when the value can't be converted.
    static std::optional<int> ToInt(const nlohmann::json& v);
    static std::optional<std::int64_t> ToInt64(const nlohmann::json& v);
    static std::optional<double> ToDouble(const nlohmann::json& v);
    static std::optional<bool> ToBool(const nlohmann::json& v);
    static std::string ToText(const nlohmann::json& v);

private:
    const nlohmann::json* Find(const char* name) const;
    template <class T, class Convert>
    void Map(const char* name, T& field, Convert convert);

    Mode mode_;
    const nlohmann::json* source_;
    nlohmann::ordered_json* target_;
    std::string context_;
};

class ModelBase {
public:
    ModelBase() = default;
    virtual ~ModelBase() = default;

    int id = -1;

    // The decimal text of id, fixed at first use.
    virtual const std::string& DictionaryKey();
    // Fills the record from one JSON object; context names it in log lines.
    virtual void Initialize(const nlohmann::json& dictionary, const std::string& context = {});
    // Every field by name, id included.
    virtual nlohmann::ordered_json ToDict();
    // A new record of the same class with the same fields.
    virtual std::unique_ptr<ModelBase> Clone() const = 0;

protected:
    virtual void MapFields(FieldMapper& map) { map("id", id); }
    // A copy works its key out again from its own id.
    void ForgetKey() { dictionaryKey.reset(); }

private:
    std::optional<std::string> dictionaryKey;
};

}  // namespace Client::Framework::Dao::Model

#define KG_MODEL_FIELD(field) map(#field, field);

// Declares the record's fields (after its own members; leaves access public).
#define KG_MODEL(Type, ...)                                                          \
public:                                                                              \
    std::unique_ptr<::Client::Framework::Dao::Model::ModelBase> Clone() const override { \
        auto copy = std::make_unique<Type>(*this);                                   \
        copy->ForgetKey();                                                           \
        return copy;                                                                 \
    }                                                                                \
                                                                                     \
protected:                                                                           \
    void MapFields(::Client::Framework::Dao::Model::FieldMapper& map) override {     \
        map("id", id);                                                               \
        KG_FOR_EACH(KG_MODEL_FIELD, __VA_ARGS__)                                     \
    }                                                                                \
                                                                                     \
public:
