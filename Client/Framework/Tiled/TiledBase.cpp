/*
 * Turns the JSON text of a tile map into tilesets, layers and properties, or answers false with
 * one error message, and then answers questions about the map. Read goes over the text twice:
 * ScanHandler checks the nesting and records the order of property keys, then nlohmann builds the
 * value that the readers walk. Reader keeps the first failure in the caller's string, so several
 * members can be read before one check. CheckGids runs last because it needs both tilesets and
 * layers. Center and FindTileset remember their answers, so sizes and tilesets must be final
 * before they are called.
 */
#include "Client/Framework/Tiled/TiledBase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace Client::Framework::Tiled {

namespace {

using Json = nlohmann::json;

// Keeps the low 28 bits, which also makes each masked gid fit an int: 0x80000005 becomes 5.
constexpr std::uint32_t kGidMask = 0x0FFFFFFF;   // the editor keeps flip flags in the top bits

// ---- Texts from the map in error lines ------------------------------------------

// At most 64 bytes of a text from the map, cut at a UTF-8 boundary, control
// characters shown as '?', quoted; "..." when cut.
std::string Preview(std::string_view text) {
    // A byte of the form 10xxxxxx continues a character, so the cut moves back until it stands
    // before a first byte. If a three-byte character starts at byte 63, byte 64 is a continuation
    // and 63 bytes are kept.
    std::size_t n = std::min<std::size_t>(text.size(), 64);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::string out = "\"";
    // The cast matters where char is signed: the bytes of non-ASCII characters would be negative
    // there, compare below 0x20 and turn into '?'.
    for (char c : text.substr(0, n)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    out += '"';
    if (n < text.size()) out += "...";
    return out;
}

// ---- Parsing ---------------------------------------------------------------------

// The parsed objects keep their members sorted; the keys of property
// objects are recorded here in file order while the text is scanned.
struct PropertyOrder {
    std::vector<std::string> map;
    // Keyed by the index in the file's list. These must stay node-based maps: an open Frame points
    // at one of the vectors, and adding an entry to a std::map does not move the others.
    std::map<std::size_t, std::vector<std::string>> layers, tilesets;
    std::map<std::size_t, std::map<std::string, std::vector<std::string>>> tiles;   // tileset, tile key
};

// A scan of the text without building anything: stops past the depth limit
// and records where each property object's keys go.
class ScanHandler : public nlohmann::json_sax<Json> {
public:
    explicit ScanHandler(PropertyOrder& order) : order_(order) {}
    // Tells a refusal for depth from a syntax error; both end the scan with false.
    bool tooDeep = false;

    // The scan needs no scalar's content, so all of them just count as one finished value.
    // Returning true lets the scan go on.
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // A key comes only inside an open object, so there is a frame to write to. It is kept for
    // every object, since PropertyKeys reads the path to a new object from these frames. A
    // repeated key is recorded again; Reader::Properties skips the repeat.
    bool key(string_t& k) override {
        Frame& f = frames_.back();
        f.key = k;
        if (f.keys) f.keys->push_back(k);
        return true;
    }
    // Ends the scan without throwing; ParseMapText then reports that the text is not JSON.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Frame {
        bool object;
        std::string key;                            // objects: the member being read
        std::size_t index = 0;                      // lists: the element being read
        std::vector<std::string>* keys = nullptr;   // a property object's key list
    };

    // Moves a list on to its next element once a value is finished. While an element is still
    // open, index is therefore its own position, starting at 0.
    bool Value() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
        return true;
    }
    bool Open(bool object) {
        // Checked before the frame is added, so at most kMaxDepth frames are ever open. The false
        // stops the scan at once.
        if (frames_.size() >= static_cast<std::size_t>(TiledBase::kMaxDepth)) {
            tooDeep = true;
            return false;
        }
        // PropertyKeys runs before the push and so sees just the enclosing frames, which is what
        // its frame counts rely on.
        frames_.push_back({object, {}, 0, object ? PropertyKeys() : nullptr});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        // The closed object or list is itself a value of whatever encloses it, so it advances an
        // enclosing list.
        return Value();
    }
    // Where the keys of an object opening now go: the map's, a layer's or a
    // tileset's "properties", or one tile's entry of "tileproperties".
    std::vector<std::string>* PropertyKeys() {
        // The frames spell the path. For the properties of layers[2] they are the root at key
        // "layers", the list at index 2 and the layer at key "properties": three frames, giving
        // order_.layers[2]. For a tile "7" there is a fourth, the "tileproperties" object at key
        // "7". A root that is a list has an empty key and matches nothing.
        const auto& f = frames_;
        if (f.size() == 1 && f[0].key == "properties") return &order_.map;
        if (f.size() < 3 || f[1].object || !f[2].object) return nullptr;
        const std::size_t i = f[1].index;
        if (f.size() == 3 && f[2].key == "properties") {
            if (f[0].key == "layers") return &order_.layers[i];
            if (f[0].key == "tilesets") return &order_.tilesets[i];
        }
        if (f.size() == 4 && f[0].key == "tilesets" && f[2].key == "tileproperties" && f[3].object)
            return &order_.tiles[i][f[3].key];
        return nullptr;
    }

    PropertyOrder& order_;
    std::vector<Frame> frames_;
};

// The one place a map's text becomes JSON: refuses text over the size
// limit, text that is not JSON and nesting past the depth limit; a
// discarded value when refused. (nlohmann's own depth hook, the parser
// callback, costs quadratic time on long lists of objects; this scan is
// linear.)
Json ParseMapText(std::string_view text, PropertyOrder& order, std::string& error) {
    // Tested before any scanning, so an oversized text costs nothing more than this comparison.
    if (text.size() > TiledBase::kMaxTextBytes) {
        error = "the text is over 8 MiB (" + std::to_string(text.size()) + " bytes)";
        return Json(Json::value_t::discarded);
    }
    ScanHandler scan(order);
    Json root(Json::value_t::discarded);
    try {
        // The value is built only after the scan has accepted the text, so the second pass never
        // meets nesting past the limit. With exceptions turned off, parse answers a discarded
        // value on failure.
        if (Json::sax_parse(text.begin(), text.end(), &scan)) root = Json::parse(text.begin(), text.end(), nullptr, false);
    } catch (const Json::exception&) {
        root = Json(Json::value_t::discarded);
    }
    if (root.is_discarded()) error = scan.tooDeep ? "the text nests deeper than 64 levels" : "the text is not JSON";
    return root;
}

// ---- Members -----------------------------------------------------------------------

// Reads members of one JSON object; the first failure is kept as the error.
class Reader {
public:
    // Refers to the caller's string, and a string that is not empty already counts as a failure.
    // It must be empty when reading starts.
    explicit Reader(std::string& error) : error_(error) {}

    bool Fail(const std::string& what) {
        // Later failures are dropped, so the message names the first problem even when the caller
        // goes on reading members.
        if (error_.empty()) error_ = what;
        return false;
    }
    // Fail, for readers that answer a pointer.
    std::nullptr_t Refuse(const std::string& what) {
        Fail(what);
        return nullptr;
    }
    bool Failed() const { return !error_.empty(); }

    static std::string Name(const std::string& where, std::string_view key) {
        return where.empty() ? std::string(key) : where + "." + std::string(key);
    }
    // The member, or null when absent or null.
    static const Json* Member(const Json& object, const char* key) {
        auto it = object.find(key);
        // Null counts as absent. The readers below then return true and leave `out` as it was, so
        // a member's default survives.
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }

    // A whole number in the int range; nonNegative for sizes.
    bool Int(const Json& object, const char* key, const std::string& where, int& out, bool nonNegative = false) {
        const Json* v = Member(object, key);
        if (!v) return true;
        std::optional<long long> n;
        // Unsigned values are compared as unsigned first, since one above the signed 64-bit range
        // would not survive the conversion. Whatever fits neither branch leaves n empty and is
        // refused: 3000000000 is too large, and 16.0 is a float to the parser.
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) n = static_cast<long long>(u);
        } else if (v->is_number_integer()) {
            const auto i = v->get<std::int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) n = i;
        }
        if (!n) return Fail(Name(where, key) + " must be a whole number in the int range");
        if (nonNegative && *n < 0) return Fail(Name(where, key) + " must not be negative");
        out = static_cast<int>(*n);
        return true;
    }
    bool Float(const Json& object, const char* key, const std::string& where, float& out) {
        const Json* v = Member(object, key);
        if (!v) return true;
        // NAN stands in for a value that is no number, so one test refuses both cases. The range
        // is checked before the cast because a double such as 1e39 is finite but has no float.
        const double d = v->is_number() ? v->get<double>() : NAN;
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return Fail(Name(where, key) + " must be a number in the float range");
        out = static_cast<float>(d);
        return true;
    }
    bool Bool(const Json& object, const char* key, const std::string& where, bool& out) {
        const Json* v = Member(object, key);
        if (!v) return true;
        if (!v->is_boolean()) return Fail(Name(where, key) + " must be true or false");
        out = v->get<bool>();
        return true;
    }
    bool Text(const Json& object, const char* key, const std::string& where, std::string& out) {
        const Json* v = Member(object, key);
        if (!v) return true;
        if (!v->is_string()) return Fail(Name(where, key) + " must be a text");
        out = v->get<std::string>();
        return true;
    }
    // A list member; null when absent, or on failure.
    const Json* List(const Json& object, const char* key, const std::string& where) {
        const Json* v = Member(object, key);
        // Null means either absent or refused, so callers must ask Failed() to tell them apart.
        return v && !v->is_array() ? Refuse(Name(where, key) + " must be a list") : v;
    }

    // An object of scalar values, as texts in the order the scan recorded.
    std::shared_ptr<Property> Properties(const Json* v, const std::string& name, const std::vector<std::string>* order) {
        // No properties is not an error. A null result means failure only when Failed() is also
        // true.
        if (!v) return nullptr;
        if (!v->is_object()) return Refuse(name + " must be an object of texts");
        auto p = std::make_shared<Property>();
        const auto add = [&](const std::string& key, const Json& value) {
            // Skips keys already placed. Both loops below use this, so the second one adds just
            // what the first left out, and a repeated key in the recorded order does no harm.
            if (p->ContainsKey(key)) return true;
            std::string text;
            switch (value.type()) {
                case Json::value_t::string: text = value.get<std::string>(); break;
                case Json::value_t::boolean: text = value.get<bool>() ? "true" : "false"; break;
                case Json::value_t::number_integer: text = std::to_string(value.get<std::int64_t>()); break;
                case Json::value_t::number_unsigned: text = std::to_string(value.get<std::uint64_t>()); break;
                case Json::value_t::number_float: {
                    char buffer[32];
                    // to_chars gives the shortest text that reads back as the same double,
                    // whatever the locale, so 2.5 becomes "2.5". It writes no closing NUL, hence
                    // the assign up to r.ptr.
                    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
                    text.assign(buffer, r.ptr);
                    break;
                }
                // A null is kept as a key with an empty text, so ContainsKey still finds it.
                case Json::value_t::null: break;
                default: return Fail(name + "." + Preview(key) + " must be a text, number or boolean, not a list or object");
            }
            p->Set(key, std::move(text));
            return true;
        };
        // The recorded order can name keys that the parsed object lacks, for example when
        // "properties" occurs twice and one object replaced the other. Those are passed over.
        if (order)
            for (const std::string& key : *order)
                if (auto it = v->find(key); it != v->end() && !add(key, *it)) return nullptr;
        for (auto it = v->begin(); it != v->end(); ++it)   // anything the scan did not place
            if (!add(it.key(), it.value())) return nullptr;
        return p;
    }

private:
    std::string& error_;
};

// A file name beside the map: not empty, not absolute, no "..", backslash or NUL.
bool IsPlainFileName(std::string_view name) {
    // The search for ".." looks at the whole text, not at path parts, so "a..b.png" is refused as
    // well.
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// "layers[0] ("cube") cell (3, 2)" for the k-th gid of a layer.
std::string CellName(std::size_t layerIndex, const Layer& l, std::size_t k) {
    // At least 1, so the division below is defined for a layer of width 0. With width 60, k = 123
    // gives 123 % 60 = 3 and 123 / 60 = 2, cell (3, 2).
    const auto w = static_cast<std::size_t>(std::max(l.width, 1));
    return "layers[" + std::to_string(layerIndex) + "] (" + Preview(l.name) + ") cell (" + std::to_string(k % w) + ", " +
           std::to_string(k / w) + ")";
}

// At most kMaxCells; both sizes are already known not to be negative.
bool CheckCells(Reader& r, const std::string& where, int w, int h) {
    // The product of two ints can pass the int range but fits a long long.
    const long long cells = static_cast<long long>(w) * h;
    if (cells <= TiledBase::kMaxCells) return true;
    return r.Fail(Reader::Name(where, "width") + " x height is " + std::to_string(cells) + " cells; at most " +
                  std::to_string(TiledBase::kMaxCells) + " are read");
}

// The recorded key order of one property object, or null.
template <class Map, class Key>
const std::vector<std::string>* OrderOf(const Map& orders, const Key& key) {
    auto it = orders.find(key);
    return it == orders.end() ? nullptr : &it->second;
}

std::shared_ptr<Tileset> ReadTileset(Reader& r, const Json& v, std::size_t i, const PropertyOrder& order) {
    const std::string where = "tilesets[" + std::to_string(i) + "]";
    if (!v.is_object()) return r.Refuse(where + " must be an object");
    if (Reader::Member(v, "source"))
        return r.Refuse(where + ".source: external tilesets are not read; embed the tileset in the map");
    auto t = std::make_shared<Tileset>();
    // None of these results is checked here: a failure stays in the Reader and turns the final
    // return into null.
    r.Text(v, "name", where, t->name);
    r.Int(v, "firstgid", where, t->firstgid);
    r.Int(v, "margin", where, t->margin, true);
    r.Int(v, "spacing", where, t->spacing, true);
    r.Int(v, "tilewidth", where, t->tilewidth, true);
    r.Int(v, "tileheight", where, t->tileheight, true);
    r.Int(v, "imagewidth", where, t->imagewidth, true);
    r.Int(v, "imageheight", where, t->imageheight, true);
    r.Int(v, "tilecount", where, t->tilecount, true);
    // An absent image is accepted and stays empty, while one given as "" is refused.
    if (r.Text(v, "image", where, t->image) && Reader::Member(v, "image") && !IsPlainFileName(t->image))
        r.Fail(where + ".image " + Preview(t->image) +
               " must name a file beside the map: not empty, not absolute, without \"..\", a backslash or NUL");
    // Gid 0 marks an empty cell, so no tileset may begin there.
    if (!r.Failed() && t->firstgid < 1) r.Fail(where + ".firstgid must be 1 or more");
    t->properties = r.Properties(Reader::Member(v, "properties"), where + ".properties", OrderOf(order.tilesets, i));
    if (const Json* tiles = Reader::Member(v, "tileproperties")) {
        if (!tiles->is_object()) return r.Refuse(where + ".tileproperties must be an object");
        const auto tileOrder = order.tiles.find(i);
        t->tileproperties = std::make_shared<Tileset::TileProperties>();
        // Each entry goes to Properties directly rather than through Member, so a tile whose value
        // is null is refused as not being an object. The loop ends at the first failure.
        for (auto it = tiles->begin(); it != tiles->end() && !r.Failed(); ++it) {
            const auto* keys = tileOrder == order.tiles.end() ? nullptr : OrderOf(tileOrder->second, it.key());
            (*t->tileproperties)[it.key()] = r.Properties(&it.value(), where + ".tileproperties." + Preview(it.key()), keys);
        }
    }
    return r.Failed() ? nullptr : t;
}

std::shared_ptr<Layer> ReadLayer(Reader& r, const Json& v, std::size_t i, const PropertyOrder& order, bool& flipSeen) {
    const std::string where = "layers[" + std::to_string(i) + "]";
    if (!v.is_object()) return r.Refuse(where + " must be an object");
    auto l = std::make_shared<Layer>();
    r.Text(v, "name", where, l->name);
    r.Text(v, "type", where, l->type);
    r.Int(v, "width", where, l->width, true);
    r.Int(v, "height", where, l->height, true);
    r.Bool(v, "visible", where, l->visible);
    r.Float(v, "opacity", where, l->opacity);
    r.Int(v, "x", where, l->x);
    r.Int(v, "y", where, l->y);
    // Has to come before the data is read: it keeps width x height from being negative or huge,
    // and the expected count and the reserve below depend on that.
    if (r.Failed() || !CheckCells(r, where, l->width, l->height)) return nullptr;
    // Refused whatever its value. Testing this ahead of "data" gives the message that helps:
    // encoded data is a text, and the list check would only complain about its type.
    if (const Json* e = Reader::Member(v, "encoding")) {
        const std::string shown = e->is_string() ? Preview(e->get<std::string>()) : "given";
        return r.Refuse(where + ".encoding " + shown + " is not read; save the map with the tile layer format CSV");
    }
    if (Reader::Member(v, "compression"))
        return r.Refuse(where + ".compression is not read; save the map with the tile layer format CSV");
    if (Reader::Member(v, "chunks"))
        return r.Refuse(where + ".chunks: infinite maps are not read; turn Infinite off in the map's properties");
    const Json* data = r.List(v, "data", where);
    if (r.Failed()) return nullptr;
    if (data) {
        const std::size_t expected = static_cast<std::size_t>(l->width) * static_cast<std::size_t>(l->height);
        // An exact match lets each index k stand for one cell, with no gaps or surplus to handle
        // later.
        if (data->size() != expected)
            return r.Refuse(where + ".data holds " + std::to_string(data->size()) + " gids; width x height is " +
                            std::to_string(expected));
        l->data.reserve(expected);
        for (std::size_t k = 0; k < expected; ++k) {
            const Json& g = (*data)[k];
            // Non-negative integers parse as unsigned.
            if (!g.is_number_unsigned() || g.get<std::uint64_t>() > 0xFFFFFFFFu)
                return r.Refuse(CellName(i, *l, k) + ": a gid must be a whole number from 0 to 4294967295");
            const auto raw = g.get<std::uint64_t>();
            // Only noted here, so that Read can log one warning for the whole map rather than one
            // for each gid.
            if ((raw & ~std::uint64_t{kGidMask}) != 0) flipSeen = true;
            l->data.push_back(static_cast<int>(raw & kGidMask));
        }
    } else if (l->type == "tilelayer") {
        // Just a layer of type "tilelayer" must have data. Others may go without; their list stays
        // empty and CheckGids finds nothing to test.
        return r.Refuse(where + ".data is missing");
    }
    l->properties = r.Properties(Reader::Member(v, "properties"), where + ".properties", OrderOf(order.layers, i));
    return r.Failed() ? nullptr : l;
}

// Every non-zero gid of every layer has an owner and lies within its tiles.
bool CheckGids(Reader& r, const TiledBase& map) {
    // Tilesets by firstgid, the file's first among equal ones.
    std::vector<const Tileset*> owners;
    for (const auto& t : map.tilesets) owners.push_back(t.get());
    // The stable sort keeps file order among equal firstgids, and unique then keeps the first of
    // each run. FindTileset settles ties the same way, so both name the same owner.
    std::stable_sort(owners.begin(), owners.end(), [](const Tileset* a, const Tileset* b) { return a->firstgid < b->firstgid; });
    owners.erase(std::unique(owners.begin(), owners.end(), [](const Tileset* a, const Tileset* b) { return a->firstgid == b->firstgid; }),
                 owners.end());
    for (std::size_t i = 0; i < map.layers.size(); ++i) {
        const Layer& l = *map.layers[i];
        for (std::size_t k = 0; k < l.data.size(); ++k) {
            const int gid = l.data[k];
            if (gid == 0) continue;
            // Finds the first tileset that starts after the gid; the owner is the one before it.
            // With firstgids 1 and 101, gid 100 stops at 101 and belongs to 1, while gid 101 runs
            // to the end and belongs to 101.
            auto it = std::upper_bound(owners.begin(), owners.end(), gid, [](int g, const Tileset* t) { return g < t->firstgid; });
            const std::string cell = CellName(i, l, k) + ": gid " + std::to_string(gid);
            if (it == owners.begin()) return r.Fail(cell + " belongs to no tileset");
            const Tileset& t = **(it - 1);
            // With firstgid 1 and 100 tiles the last gid is 100. With no tiles, last is firstgid -
            // 1, so every gid fails and the message says so instead of showing a reversed range.
            const long long last = t.firstgid + t.TileCount() - 1;
            if (gid > last)
                return r.Fail(cell + " is past the last tile of the tileset " + Preview(t.name) +
                              (last < t.firstgid ? std::string(", which has no tiles")
                                                 : " (gids " + std::to_string(t.firstgid) + " to " + std::to_string(last) + ")"));
        }
    }
    return true;
}

}  // namespace

// Fills the map as it goes and appends to its lists, so pass a fresh map. After false it may be
// partly filled and should be dropped.
bool TiledBase::Read(std::string_view text, TiledBase& map, std::string& error) {
    PropertyOrder order;
    const Json root = ParseMapText(text, order, error);
    if (root.is_discarded()) return false;
    Reader r(error);
    if (!root.is_object()) return r.Fail("the root must be an object");
    r.Int(root, "width", "", map.width, true);
    r.Int(root, "height", "", map.height, true);
    r.Int(root, "tilewidth", "", map.tilewidth, true);
    r.Int(root, "tileheight", "", map.tileheight, true);
    r.Int(root, "version", "", map.version);
    r.Text(root, "orientation", "", map.orientation);
    bool infinite = false;
    r.Bool(root, "infinite", "", infinite);
    // The empty name makes messages about the root read "width" rather than "layers[0].width".
    if (r.Failed() || !CheckCells(r, "", map.width, map.height)) return false;
    if (infinite) return r.Fail("infinite: infinite maps are not read; turn Infinite off in the map's properties");
    map.properties = r.Properties(Reader::Member(root, "properties"), "properties", &order.map);
    if (r.Failed()) return false;

    const Json* tilesets = r.List(root, "tilesets", "");
    const Json* layers = r.List(root, "layers", "");
    if (r.Failed()) return false;
    // Both list lengths are checked before any entry is read. A missing list is null and counts as
    // empty.
    for (const auto& [list, name] : {std::pair{tilesets, "tilesets"}, std::pair{layers, "layers"}})
        if (list && list->size() > kMaxLists)
            return r.Fail(std::string(name) + " holds " + std::to_string(list->size()) + " entries; at most " +
                          std::to_string(kMaxLists) + " are read");
    if (tilesets)
        for (std::size_t i = 0; i < tilesets->size(); ++i) {
            auto t = ReadTileset(r, (*tilesets)[i], i, order);
            if (!t) return false;
            map.tilesets.push_back(std::move(t));
        }
    bool flipSeen = false;
    if (layers)
        for (std::size_t i = 0; i < layers->size(); ++i) {
            auto l = ReadLayer(r, (*layers)[i], i, order, flipSeen);
            if (!l) return false;
            map.layers.push_back(std::move(l));
        }
    if (flipSeen) Engine::Log::Warning("Tiled map: gids with flip flags are read without them (flipped tiles show unflipped)");
    return CheckGids(r, map);
}

Engine::Vector3 TiledBase::Center() {
    // Zero doubles as the mark for "not worked out yet"; a map under 2 by 2 cells just computes
    // zero again. The halves are whole numbers, so a width of 7 gives 3.
    if (_center == Engine::Vector3::Zero())
        _center = {static_cast<float>(width / 2), static_cast<float>(height / 2), 0};
    return _center;
}

std::shared_ptr<Tileset> TiledBase::FindTileset(int serialTileId) {
    // A hit may be null: ids without an owner are remembered too, and a tileset added later is not
    // seen for an id already asked about.
    if (auto it = _tilesetIdMap.find(serialTileId); it != _tilesetIdMap.end()) return it->second;
    std::vector<std::shared_ptr<Tileset>> ordered(tilesets.begin(), tilesets.end());
    // Highest firstgid first, so the first one not above the id is the owner: with 101 and 1, id
    // 100 passes over 101 and takes 1. The tile count is not looked at here. Null entries sort as
    // 0 and are skipped. Sorting a copy leaves `tilesets` in file order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return (a ? a->firstgid : 0) > (b ? b->firstgid : 0); });
    std::shared_ptr<Tileset> owner;
    for (const auto& t : ordered)
        if (t && t->firstgid <= serialTileId) {
            owner = t;
            break;
        }
    _tilesetIdMap[serialTileId] = owner;
    return owner;
}

std::string TiledBase::ToString() const {
    std::string s = "[Map: width=" + std::to_string(width) + ", height=" + std::to_string(height) +
                    ", tilewidth=" + std::to_string(tilewidth) + ", tileheight=" + std::to_string(tileheight) +
                    ", orientation=" + orientation + ", properties=" + (properties ? properties->ToString() : std::string()) +
                    ", version=" + std::to_string(version) + "]";
    // Layers and tilesets follow one another without a separator, each in its own brackets; null
    // entries leave no trace.
    s += ", [Layers:";
    for (const auto& l : layers)
        if (l) s += l->ToString();
    s += "], [Tilesets:";
    for (const auto& t : tilesets)
        if (t) s += t->ToString();
    return s + "]";
}

}  // namespace Client::Framework::Tiled
