#include "engine/core/json.h"

#include <fmt/format.h>
#include <vector>

namespace Engine::Json {

namespace {

using nlohmann::json;

// The longest prefix of text no longer than n bytes that does not end inside
// a UTF-8 sequence.
std::size_t Utf8Prefix(std::string_view text, std::size_t n) {
    if (n >= text.size()) return text.size();
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

std::string Cut(std::string text) {
    if (text.size() <= kPreviewLength) return text;
    text.resize(Utf8Prefix(text, kPreviewLength));
    return text + "...";
}

// Writes a value's compact JSON form until it holds more than kPreviewLength
// bytes, then stops: every level written adds at least one byte, so the
// recursion is as shallow as the preview is short.
class PreviewWriter {
public:
    std::string out;

    void Value(const json& v) {
        if (Full()) return;
        switch (v.type()) {
            case json::value_t::object:
            case json::value_t::array: {
                const bool object = v.is_object();
                out += object ? '{' : '[';
                for (auto it = v.begin(); it != v.end() && !Full(); ++it) {
                    if (it != v.begin()) out += ',';
                    if (object) {
                        String(it.key());
                        out += ':';
                    }
                    Value(it.value());
                }
                out += object ? '}' : ']';
                break;
            }
            case json::value_t::string:
                String(v.get_ref<const std::string&>());
                break;
            case json::value_t::discarded:
                out += "<discarded>";
                break;
            default:   // numbers, booleans, null: short by nature
                out += v.dump();
                break;
        }
    }

private:
    static constexpr std::size_t kBudget = kPreviewLength + 1;   // one more byte shows that it was cut

    bool Full() const { return out.size() >= kBudget; }

    void String(std::string_view s) {
        // Only the part that can still show is escaped; a text cut here is
        // cut again, at a character boundary, by Cut.
        const std::size_t room = kBudget - std::min(out.size(), kBudget);
        const std::string_view head = s.substr(0, Utf8Prefix(s, room + 1));
        out += json(head).dump(-1, ' ', false, json::error_handler_t::replace);
    }
};

// Builds the value as nlohmann-json's own parser does (a repeated member:
// the last one counts) and stops at the first array or object that would
// open past kMaxDepth. (The parser callback could say the same, but it
// makes parsing twenty times slower.)
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(json& root) : root_(root) {}
    bool tooDeep = false;

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(json::number_integer_t v) { return Put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Put(v); }
    bool string(json::string_t& v) { return Put(std::move(v)); }
    bool binary(json::binary_t& v) { return Put(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool key(json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

private:
    // The new value's place: the root, the next element of the open array,
    // or the member of the open object named by the last key.
    json& Place(json v) {
        if (open_.empty()) return root_ = std::move(v);
        json& parent = *open_.back();
        if (parent.is_array()) return parent.emplace_back(std::move(v));
        return parent[key_] = std::move(v);
    }
    bool Put(json v) {
        Place(std::move(v));
        return true;
    }
    // An open container's element is not moved while it is open: its
    // parent grows only after it closes.
    bool Open(json::value_t kind) {
        if (open_.size() >= static_cast<std::size_t>(kMaxDepth)) {
            tooDeep = true;
            return false;
        }
        open_.push_back(&Place(json(kind)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    std::vector<json*> open_;
    json::string_t key_;
};

// Only follows the depth, for Accepts.
class DepthCounter {
public:
    bool tooDeep = false;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return Open(); }
    bool key(json::string_t&) { return true; }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

private:
    bool Open() {
        tooDeep = ++depth_ > kMaxDepth;
        return !tooDeep;
    }
    bool Close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

// The answer of a parse with builder: ok, or why not.
template <class Sax>
bool Judge(std::string_view text, Sax& sax, std::string* why) {
    const bool ok = json::sax_parse(text.begin(), text.end(), &sax);
    if (sax.tooDeep) {
        if (why) *why = fmt::format("nested deeper than {} levels", kMaxDepth);
        return false;
    }
    if (!ok && why) *why = "not valid JSON";
    return ok;
}

}  // namespace

nlohmann::json Parse(std::string_view text, std::string* why) {
    json value;
    DepthLimitedBuilder builder(value);
    return Judge(text, builder, why) ? value : json(json::value_t::discarded);
}

bool Accepts(std::string_view text, std::string* why) {
    DepthCounter counter;
    return Judge(text, counter, why);
}

std::string Preview(const nlohmann::json& value) {
    PreviewWriter writer;
    writer.Value(value);
    return Cut(std::move(writer.out));
}

std::string PreviewText(std::string_view text) { return Cut(std::string(text.substr(0, Utf8Prefix(text, kPreviewLength + 1)))); }

}  // namespace Engine::Json
