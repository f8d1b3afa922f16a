// The desktop form of the purchase store: a catalogue file, a scripted or
// in-game confirmation, and a receipts database in the data folder.
#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/sqlite_file.h"
#include "engine/core/time.h"
#include "engine/platform/purchase_store.h"

namespace Engine {
namespace {

// 262144 bytes; a file of exactly that size is still accepted.
constexpr std::uintmax_t kMaxCatalogueBytes = 256 * 1024;

// ---------------------------------------------------------------------------
// The catalogue

std::filesystem::path CatalogueFile() {
    const auto local = Application::PersistentDataPath() / "store" / "catalogue.json";
    std::error_code ec;
    // The error_code form does not throw, so a local file that is absent or cannot be examined
    // falls through to the one among the resources.
    if (std::filesystem::is_regular_file(local, ec)) return local;
    return Application::ResourceRoot() / "Store" / "StoreCatalogue.json";
}

// The catalogue's products by id, or nothing when it cannot be used (logged).
std::optional<std::map<std::string, StoreProduct>> ReadCatalogue() {
    const auto file = CatalogueFile();
    std::error_code ec;
    // The size is tested before the file is read, so an oversized catalogue never reaches memory.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxCatalogueBytes) {
        Log::Error(fmt::format("Store: the catalogue {} is missing or too large", file.string()));
        return std::nullopt;
    }
    const auto text = ReadFile(file);
    // A file that cannot be read becomes a null json, which fails the is_object test below and
    // shares its error message.
    const auto json = text ? Json::Parse(*text) : nlohmann::json();
    const auto products = json.is_object() ? json.find("products") : json.end();
    if (!json.is_object() || products == json.end() || !products->is_array()) {
        Log::Error(fmt::format("Store: the catalogue {} is not a product list", file.string()));
        return std::nullopt;
    }
    std::map<std::string, StoreProduct> out;
    std::size_t index = 0;
    for (const auto& entry : *products) {
        // Counted before any check, so the number in a warning is the entry's place in the file
        // starting from 1, skipped entries included.
        ++index;
        // Gives a pointer into the parsed json, or null when the field is absent or not a string.
        // The pointers hold as long as json does, so the strings are copied into the product
        // below.
        auto text = [&](const char* name) -> const std::string* {
            const auto it = entry.find(name);
            return it != entry.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
        };
        const auto price = entry.is_object() ? entry.find("price") : entry.end();
        // An entry that is not an object leaves id null, and the other lookups are then skipped as
        // well.
        const std::string* id = entry.is_object() ? text("id") : nullptr;
        const std::string* title = id ? text("title") : nullptr;
        const std::string* description = id ? text("description") : nullptr;
        const std::string* priceText = id ? text("priceText") : nullptr;
        const std::string* currency = id ? text("currency") : nullptr;
        // The order matters: price is dereferenced only after the end test, and that is reached
        // only when every string was found.
        if (!id || !IsValidStoreId(*id) || !title || !description || !priceText || !currency ||
            price == entry.end() || !price->is_number()) {
            Log::Warning(fmt::format("Store: catalogue entry {} is not a product; left out", index));
            continue;
        }
        StoreProduct product;
        product.id = *id;
        product.title = *title;
        product.description = *description;
        product.price = price->get<double>();
        product.priceText = *priceText;
        product.isoCurrencyCode = *currency;
        // emplace does not overwrite, so when two entries share an id the first one in the file
        // stays.
        out.emplace(product.id, std::move(product));
    }
    return out;
}

// ---------------------------------------------------------------------------
// The receipts

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS receipts ("
    "transaction_id TEXT PRIMARY KEY NOT NULL, product_id TEXT NOT NULL, "
    "time INTEGER NOT NULL, finished INTEGER NOT NULL DEFAULT 0)";

// A receipt together with the finished flag of its row, so that callers can pick out the ones
// still to be delivered.
struct StoredReceipt {
    PurchaseReceipt receipt;
    bool finished = false;
};

// Holds one database connection and three statements that Open prepares once and the methods
// reuse. Rows are added and marked finished here but not deleted, so the table also serves as the
// record of what is owned.
class ReceiptBook {
public:
    // Returns null on any failure, after logging it, so a book that exists has all three
    // statements ready and the methods need not check them.
    static std::unique_ptr<ReceiptBook> Open(const std::filesystem::path& file) {
        std::string error;
        auto db = Sqlite::OpenDurable(file, kSchema, error);
        if (!db) {
            Log::Error(fmt::format("Store: could not open {}: {}", file.string(), error));
            return nullptr;
        }
        // The constructor is private, which std::make_unique cannot reach, hence the plain new.
        std::unique_ptr<ReceiptBook> book(new ReceiptBook(std::move(db)));
        book->insert_ = Sqlite::Prepare(book->db_.get(),
                                        "INSERT INTO receipts (transaction_id, product_id, time) VALUES (?1, ?2, ?3)",
                                        error);
        book->finish_ = Sqlite::Prepare(book->db_.get(),
                                        "UPDATE receipts SET finished = 1 WHERE transaction_id = ?1", error);
        // Receipts written in the same second have equal times; rowid then puts the one inserted
        // first ahead.
        book->all_ = Sqlite::Prepare(book->db_.get(),
                                     "SELECT transaction_id, product_id, time, finished FROM receipts "
                                     "ORDER BY time, rowid",
                                     error);
        if (!book->insert_ || !book->finish_ || !book->all_) {
            Log::Error(fmt::format("Store: {} is not usable: {}", file.string(), error));
            return nullptr;
        }
        return book;
    }

    // Each statement commits on its own (autocommit), durably.
    bool Insert(const PurchaseReceipt& r) {
        // The finished column is not named in the statement, so its default of 0 applies and a new
        // receipt starts unfinished. A transaction id already in the table breaks the primary key
        // and gives false.
        Sqlite::StepScope scope(insert_.get());
        Sqlite::BindText(insert_.get(), 1, r.transactionId);
        Sqlite::BindText(insert_.get(), 2, r.productId);
        sqlite3_bind_int64(insert_.get(), 3, r.time);
        return Step(insert_.get(), "write a receipt");
    }

    // False when no receipt has that id.
    bool Finish(const std::string& transactionId) {
        Sqlite::StepScope scope(finish_.get());
        Sqlite::BindText(finish_.get(), 1, transactionId);
        // The change count is read only after a successful step, since a failed one would leave
        // the count of an earlier statement. It counts matched rows, so finishing the same receipt
        // twice gives true both times.
        return Step(finish_.get(), "finish a receipt") && sqlite3_changes(db_.get()) > 0;
    }

    // Every receipt, oldest first; rows whose ids are not store ids are left out.
    std::vector<StoredReceipt> All() const {
        std::vector<StoredReceipt> out;
        Sqlite::StepScope scope(all_.get());
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW) {
            StoredReceipt r;
            r.receipt.transactionId = Sqlite::ColumnText(all_.get(), 0);
            r.receipt.productId = Sqlite::ColumnText(all_.get(), 1);
            r.receipt.time = sqlite3_column_int64(all_.get(), 2);
            r.finished = sqlite3_column_int(all_.get(), 3) != 0;
            if (IsValidStoreId(r.receipt.transactionId) && IsValidStoreId(r.receipt.productId))
                out.push_back(std::move(r));
            else
                Log::Warning("Store: a stored receipt has ids that are not store ids; left out");
        }
        // The loop ends on any result but a row. After an error the rows read so far are still
        // returned, so the list may be short.
        if (rc != SQLITE_DONE) Log::Error(fmt::format("Store: could not read the receipts: {}", sqlite3_errmsg(db_.get())));
        return out;
    }

private:
    explicit ReceiptBook(Sqlite::Db db) : db_(std::move(db)) {}

    bool Step(sqlite3_stmt* s, const char* what) {
        // Used for the INSERT and the UPDATE, which return no rows, so SQLITE_DONE is the only
        // success.
        if (sqlite3_step(s) == SQLITE_DONE) return true;
        Log::Error(fmt::format("Store: could not {}: {}", what, sqlite3_errmsg(db_.get())));
        return false;
    }

    Sqlite::Db db_;  // declared first: closed after every statement is finalised
    Sqlite::Stmt insert_, finish_, all_;
};

// 16 random bytes from OpenSSL, in hexadecimal; empty when there are none.
std::string NewTransactionId() {
    unsigned char bytes[16];
    // The empty id is the failure signal: Decided tests for it and fails the purchase before
    // anything is written.
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    std::string id;
    // Two digits for each byte keep the leading zero, so 10 becomes "0a" and the id always has 32
    // characters.
    for (const unsigned char b : bytes) id += fmt::format("{:02x}", b);
    return id;
}

// ---------------------------------------------------------------------------

class DesktopPurchaseStore final : public PurchaseStoreService {
public:
    explicit DesktopPurchaseStore(std::unique_ptr<PurchaseConfirmer> confirmer) : confirmer_(std::move(confirmer)) {}

    // Reports its result through PostInitialized or PostInitializeFailed, with one call on every
    // path. A failure returns before products_ is assigned, so a list from an earlier call stays
    // in place.
    void Initialize(const std::vector<std::string>& consumableIds,
                    const std::vector<std::string>& nonConsumableIds) override {
        const auto catalogue = ReadCatalogue();
        if (!catalogue) return PostInitializeFailed(std::string(PurchaseFailure::kNoProductsAvailable));
        if (!Book()) return PostInitializeFailed(std::string(PurchaseFailure::kPurchasingUnavailable));
        // One reading of the table serves both the owned flags and the unfinished list, so the two
        // agree.
        const auto receipts = book_->All();
        std::vector<StoreProduct> products;
        auto take = [&](const std::vector<std::string>& ids, bool consumable) {
            for (const auto& id : ids) {
                const auto it = catalogue->find(id);
                // An id is taken once. Consumables go first, so an id named in both lists is kept
                // as a consumable and skipped by the second call.
                const bool listed = std::any_of(products.begin(), products.end(), [&](const auto& p) { return p.id == id; });
                if (it == catalogue->end() || listed) continue;
                StoreProduct product = it->second;
                product.consumable = consumable;
                // Any receipt makes a non-consumable owned, finished or not. A consumable is never
                // owned, so it can be bought again.
                product.owned = !consumable && std::any_of(receipts.begin(), receipts.end(), [&](const auto& r) {
                    return r.receipt.productId == id;
                });
                products.push_back(std::move(product));
            }
        };
        take(consumableIds, true);
        take(nonConsumableIds, false);
        if (products.empty()) {
            Log::Error("Store: the catalogue holds none of the products asked for");
            return PostInitializeFailed(std::string(PurchaseFailure::kNoProductsAvailable));
        }
        // Copied before the post below, which moves the local list away.
        products_ = products;
        PostInitialized(std::move(products), Unfinished(receipts));
    }

    std::vector<StoreProduct> Products() const override { return IsInitialized() ? products_ : std::vector<StoreProduct>{}; }

    std::vector<PurchaseReceipt> UnfinishedReceipts() const override {
        // Does not open the database itself: until Initialize, Finish or another call has opened
        // it, the answer is an empty list.
        return book_ ? Unfinished(book_->All()) : std::vector<PurchaseReceipt>{};
    }

    // False only means that the store is not initialised. Otherwise true, even for a refused
    // purchase, because the outcome is then reported through a post.
    bool Purchase(const std::string& productId) override {
        if (!IsInitialized()) return false;
        const auto it = std::find_if(products_.begin(), products_.end(), [&](const auto& p) { return p.id == productId; });
        // Tested before the product, so while a confirmation is open every request gets the
        // pending failure, even one for an unknown id.
        if (*asking_) {
            PostPurchaseFailed(productId, std::string(PurchaseFailure::kExistingPurchasePending));
        } else if (it == products_.end() || it->owned) {
            PostPurchaseFailed(productId, std::string(PurchaseFailure::kProductUnavailable));
        } else {
            *asking_ = true;
            // The flag is raised before Ask, because a confirmer that answers inside the call
            // would otherwise have its reset overwritten and block later purchases. The product is
            // captured by value, since another Initialize may replace products_ while the question
            // is open.
            confirmer_->Ask(*it, [this, alive = std::weak_ptr<bool>(asking_), product = *it](PurchaseConfirmer::Decision d) {
                if (alive.lock()) Decided(product, d);
            });
        }
        return true;
    }

    void Finish(const std::string& transactionId) override {
        if (!IsValidStoreId(transactionId)) {
            Log::Warning("Store: Finish was given an id that is no transaction id");
            return;
        }
        // Book() opens the database if needed, so a receipt can be finished before Initialize has
        // run.
        if (!Book() || !book_->Finish(transactionId)) Log::Warning("Store: Finish of a receipt the store does not hold");
    }

    // Posts each receipt of a known non-consumable again, oldest first and whether finished or
    // not, and then the closing PostRestored. Receipts of consumables and of products outside the
    // current list are passed over.
    void Restore() override {
        if (!IsInitialized() || !Book()) return PostRestored(false);
        for (const auto& r : book_->All()) {
            const bool nonConsumable = std::any_of(products_.begin(), products_.end(), [&](const auto& p) {
                return p.id == r.receipt.productId && !p.consumable;
            });
            if (nonConsumable) PostPurchased(r.receipt);
        }
        PostRestored(true);
    }

private:
    static std::vector<PurchaseReceipt> Unfinished(const std::vector<StoredReceipt>& receipts) {
        std::vector<PurchaseReceipt> out;
        for (const auto& r : receipts)
            if (!r.finished) out.push_back(r.receipt);
        return out;
    }

    ReceiptBook* Book() {
        // Opened on first use. A failed open leaves book_ null, so the next call tries again.
        if (!book_) book_ = ReceiptBook::Open(Application::PersistentDataPath() / "store" / "receipts.sqlite3");
        return book_.get();
    }

    void Decided(const StoreProduct& product, const PurchaseConfirmer::Decision& decision) {
        *asking_ = false;
        // The pending flag is already down at this point, so a listener that reacts to one of the
        // posts below can start another purchase.
        switch (decision.answer) {
            case PurchaseConfirmer::Answer::Buy: {
                PurchaseReceipt receipt{NewTransactionId(), product.id, static_cast<std::int64_t>(Time::UnixNow())};
                // The receipt is on disk before anyone hears of it, so a grant
                // interrupted by a crash is delivered again.
                if (receipt.transactionId.empty() || !Book() || !book_->Insert(receipt)) {
                    Log::Error("Store: the receipt could not be written; the purchase failed");
                    return PostPurchaseFailed(product.id, std::string(PurchaseFailure::kUnknown));
                }
                // Marks the product in memory too, so that Purchase refuses it from now on without
                // another Initialize. The search goes by id because the product passed in is a
                // copy.
                if (!product.consumable)
                    for (auto& p : products_)
                        if (p.id == product.id) p.owned = true;
                return PostPurchased(std::move(receipt));
            }
            case PurchaseConfirmer::Answer::Cancel:
                return PostPurchaseFailed(product.id, std::string(PurchaseFailure::kUserCancelled));
            case PurchaseConfirmer::Answer::Fail:
                // The confirmer's reason goes on unchanged, which lets a tester produce any
                // failure in the picker's list.
                return PostPurchaseFailed(product.id, decision.reason);
        }
    }

    std::unique_ptr<PurchaseConfirmer> confirmer_;
    std::unique_ptr<ReceiptBook> book_;
    // The products asked for that the catalogue holds, consumables first, replaced as a whole by
    // each successful Initialize.
    std::vector<StoreProduct> products_;
    // A confirmation is open; shared so a late answer can tell the store is gone.
    std::shared_ptr<bool> asking_ = std::make_shared<bool>(false);
};

}  // namespace

std::unique_ptr<PurchaseStoreService> MakeDesktopPurchaseStore(std::unique_ptr<PurchaseConfirmer> confirmer) {
    return std::make_unique<DesktopPurchaseStore>(std::move(confirmer));
}

}  // namespace Engine
