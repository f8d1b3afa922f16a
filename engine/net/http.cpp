/*
 * Runs HTTP transfers on one libcurl multi handle per world and publishes each result in an
 * HttpRequest shared with the caller. The static request calls go through the world's HttpService,
 * whose Start() configures an easy handle, files it with its Transfer and gives it a first push.
 * Later Services phases drive the sockets, turn finished transfers into a body, status and error
 * text, and free the handles. A Transfer must outlive its easy handle, because libcurl holds raw
 * pointers into it.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <cctype>
#include <fmt/format.h>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

// Empty means that libcurl's default certificates apply. Start() reads it for each request, so a
// change affects only requests started afterwards.
std::string& TrustedCertificates() {
    static std::string file;
    return file;
}

bool StartsWithHttps(const std::string& url) {
    constexpr std::string_view https = "https://";
    if (url.size() < https.size()) return false;
    for (std::size_t i = 0; i < https.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != https[i]) return false;
    return true;
}

void AppendPercentEncoded(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The bytes must be unsigned: a negative char would shift to a negative index into kHex. Byte
    // 0xE9 gives indices 14 and 9, so "%E9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

// The transfers in flight for one world. Made by the first request; a world
// reset ends what is still running as aborted.
class HttpService final : public WorldService {
public:
    HttpService() {
        // Each world makes its own service, but libcurl's global set-up is wanted once per
        // process.
        static std::once_flag globalInit;
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
    }

    ~HttpService() override {
        // Callers may still hold these requests, so each is marked done before its transfer goes.
        // Easy handles leave the multi handle before either is cleaned up.
        for (auto& [easy, transfer] : transfers_) {
            Finish(*transfer, "Request aborted", 0);
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi_);
    }

    std::shared_ptr<HttpRequest> Start(std::string url, const char* method, const std::string* formBody, std::size_t maxReplyBytes) {
        // On the heap, so the addresses given to libcurl below stay valid when ownership moves
        // into the map.
        auto transfer = std::make_unique<Transfer>(Transfer{std::make_shared<HttpRequest>(std::move(url)), method});
        transfer->maxReplyBytes = maxReplyBytes;
        std::shared_ptr<HttpRequest> request = transfer->request;
        CURL* easy = multi_ ? curl_easy_init() : nullptr;
        // Set-up failures still return a request, already done and carrying an error, so callers
        // never get null.
        if (!easy) {
            Finish(*transfer, "HTTP could not be set up", 0);
            return request;
        }
        curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Fixed from the first URL: a request that starts on http may be redirected to either
        // scheme.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, StartsWithHttps(request->Url()) ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, HttpRequest::kTransferTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (!TrustedCertificates().empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, TrustedCertificates().c_str());
        if (maxReplyBytes != HttpRequest::kNoReplyLimit)   // refused early when the length is announced
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        if (formBody) {
            // CURLOPT_POSTFIELDS doesn't copy its data, so the form is kept in the Transfer rather
            // than read from the caller's string.
            transfer->formBody = *formBody;
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->formBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->formBody.c_str());
        }
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            // The transfer isn't in the map yet and dies on return, so its handle is freed first.
            curl_easy_cleanup(easy);
            Finish(*transfer, "HTTP could not be started", 0);
            return request;
        }
        transfers_.emplace(easy, std::move(transfer));
        int running = 0;
        curl_multi_perform(multi_, &running);  // connects at once; results are read at the service step
        return request;
    }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Services || transfers_.empty()) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message is invalid once its handle is removed, so the handle and result are
            // copied out first.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = transfers_.find(easy);
            if (it == transfers_.end()) continue;
            Transfer& transfer = *it->second;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            std::string error;
            // Tested before the general failure case, since a body stopped by AppendBody arrives
            // as a plain write error. The status is cleared because the reply is discarded.
            if (transfer.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
                error = fmt::format("Reply longer than {} bytes", transfer.maxReplyBytes);
                transfer.body.clear();
                status = 0;
            } else if (code != CURLE_OK) {
                // The buffer holds the more specific text but may be left empty; then the generic
                // text for the code is used.
                error = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
                status = 0;
            } else if (status >= 400) {
                error = fmt::format("HTTP status {}", status);
            }
            // Moved in before Finish() sets done_, which is what makes the text visible. After a
            // transport failure this may be a partial body.
            transfer.request->body_ = std::move(transfer.body);
            Finish(transfer, std::move(error), status);
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            // Erased last: this destroys the Transfer, which the handle points into until its
            // cleanup.
            transfers_.erase(it);
        }
    }

private:
    struct Transfer {
        std::shared_ptr<HttpRequest> request;
        const char* method = "GET";
        std::string body;
        std::string formBody;   // libcurl reads it while sending
        char errorBuffer[CURL_ERROR_SIZE] = {};
        std::size_t maxReplyBytes = HttpRequest::kNoReplyLimit;
        bool tooLong = false;
    };

    // Collects the body; a body past the limit stops the transfer (libcurl
    // takes a short count as a write error).
    static std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Checked before appending, so the body never exceeds the limit. With a limit of 10 and 8
        // bytes held, 2 more are accepted, but 3 would make 11 and end the transfer.
        if (transfer.maxReplyBytes != HttpRequest::kNoReplyLimit && transfer.body.size() + bytes > transfer.maxReplyBytes) {
            transfer.tooLong = true;
            return 0;
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    // Publishes the outcome and logs any error. It leaves the libcurl handle alone; callers
    // release that themselves.
    static void Finish(const Transfer& transfer, std::string error, long status) {
        HttpRequest& request = *transfer.request;
        if (!error.empty()) Log::Warning(fmt::format("HTTP {} {} failed: {}", transfer.method, request.Url(), error));
        request.error_ = std::move(error);
        request.status_ = status;
        request.done_ = true;
    }

    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, std::size_t maxReplyBytes) {
    return World::Get().Service<HttpService>().Start(std::move(url), "GET", nullptr, maxReplyBytes);
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const HttpForm& fields, std::size_t maxReplyBytes) {
    // A local is enough here, as Start() copies the body into the transfer.
    const std::string body = EncodeForm(fields);
    return World::Get().Service<HttpService>().Start(std::move(url), "POST", &body, maxReplyBytes);
}

void HttpRequest::SetTrustedCertificates(std::string pemFile) { TrustedCertificates() = std::move(pemFile); }

std::string HttpRequest::PercentEncode(std::string_view text) {
    std::string out;
    AppendPercentEncoded(text, out);
    return out;
}

std::string HttpRequest::EncodeForm(const HttpForm& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Every field writes at least '=', so a non-empty result means that a field came before,
        // even one with an empty key and value.
        if (!out.empty()) out += '&';
        AppendPercentEncoded(key, out);
        out += '=';
        AppendPercentEncoded(value, out);
    }
    return out;
}

}  // namespace Engine
